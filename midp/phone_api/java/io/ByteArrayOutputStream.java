// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class ByteArrayOutputStream extends OutputStream {
    protected byte[] buf = null;
    protected int count = 0;
    public ByteArrayOutputStream() {
    }
    public ByteArrayOutputStream(int size) {
    }
    public synchronized void close() throws IOException {
    }
    public synchronized void reset() {
    }
    public int size() {
        return 0;
    }
    public synchronized byte[] toByteArray() {
        return null;
    }
    public String toString() {
        return null;
    }
    public synchronized void write(byte[] b, int off, int len) {
    }
    public synchronized void write(int b) {
    }
}
