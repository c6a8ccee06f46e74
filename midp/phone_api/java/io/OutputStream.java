// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public abstract class OutputStream {
    public OutputStream() {
    }
    public void close() throws IOException {
    }
    public void flush() throws IOException {
    }
    public void write(byte[] b) throws IOException {
    }
    public void write(byte[] b, int off, int len) throws IOException {
    }
    public abstract void write(int b) throws IOException;
}
