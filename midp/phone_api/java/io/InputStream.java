// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public abstract class InputStream {
    public InputStream() {
    }
    public int available() throws IOException {
        return 0;
    }
    public void close() throws IOException {
    }
    public synchronized void mark(int readlimit) {
    }
    public boolean markSupported() {
        return false;
    }
    public abstract int read() throws IOException;
    public int read(byte[] b) throws IOException {
        return 0;
    }
    public int read(byte[] b, int off, int len) throws IOException {
        return 0;
    }
    public synchronized void reset() throws IOException {
    }
    public long skip(long n) throws IOException {
        return 0;
    }
}
