// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public abstract class Writer {
    protected Object lock = null;
    protected Writer() {
    }
    protected Writer(Object lock) {
    }
    public abstract void close() throws IOException;
    public abstract void flush() throws IOException;
    public void write(char[] cbuf) throws IOException {
    }
    public abstract void write(char[] cbuf, int off, int len) throws IOException;
    public void write(int c) throws IOException {
    }
    public void write(String str) throws IOException {
    }
    public void write(String str, int off, int len) throws IOException {
    }
}
