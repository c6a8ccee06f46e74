// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class OutputStreamWriter extends Writer {
    public OutputStreamWriter(OutputStream os) {
    }
    public OutputStreamWriter(OutputStream os, String enc) throws UnsupportedEncodingException {
    }
    public void close() throws IOException {
    }
    public void flush() throws IOException {
    }
    public void write(char[] cbuf, int off, int len) throws IOException {
    }
    public void write(int c) throws IOException {
    }
    public void write(String str, int off, int len) throws IOException {
    }
}
