// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class InputStreamReader extends Reader {
    public InputStreamReader(InputStream is) {
    }
    public InputStreamReader(InputStream is, String enc) throws UnsupportedEncodingException {
    }
    public void close() throws IOException {
    }
    public void mark(int readAheadLimit) throws IOException {
    }
    public boolean markSupported() {
        return false;
    }
    public int read() throws IOException {
        return 0;
    }
    public int read(char[] cbuf, int off, int len) throws IOException {
        return 0;
    }
    public boolean ready() throws IOException {
        return false;
    }
    public void reset() throws IOException {
    }
    public long skip(long n) throws IOException {
        return 0;
    }
}
