// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class ByteArrayInputStream extends InputStream {
    protected byte[] buf = null;
    protected int count = 0;
    protected int mark = 0;
    protected int pos = 0;
    public ByteArrayInputStream(byte[] buf) {
    }
    public ByteArrayInputStream(byte[] buf, int offset, int length) {
    }
    public synchronized int available() {
        return 0;
    }
    public synchronized void close() throws IOException {
    }
    public void mark(int readAheadLimit) {
    }
    public boolean markSupported() {
        return false;
    }
    public synchronized int read() {
        return 0;
    }
    public synchronized int read(byte[] b, int off, int len) {
        return 0;
    }
    public synchronized void reset() {
    }
    public synchronized long skip(long n) {
        return 0;
    }
}
