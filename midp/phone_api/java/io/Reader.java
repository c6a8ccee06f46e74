// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public abstract class Reader {
    protected Object lock = null;
    protected Reader() {
    }
    protected Reader(Object lock) {
    }
    public abstract void close() throws IOException;
    public void mark(int readAheadLimit) throws IOException {
    }
    public boolean markSupported() {
        return false;
    }
    public int read() throws IOException {
        return 0;
    }
    public int read(char[] cbuf) throws IOException {
        return 0;
    }
    public abstract int read(char[] cbuf, int off, int len) throws IOException;
    public boolean ready() throws IOException {
        return false;
    }
    public void reset() throws IOException {
    }
    public long skip(long n) throws IOException {
        return 0;
    }
}
