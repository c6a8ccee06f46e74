// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class PrintStream extends OutputStream {
    public PrintStream(OutputStream out) {
    }
    public boolean checkError() {
        return false;
    }
    public void close() {
    }
    public void flush() {
    }
    public void print(boolean b) {
    }
    public void print(char c) {
    }
    public void print(char[] s) {
    }
    public void print(double d) {
    }
    public void print(float f) {
    }
    public void print(int i) {
    }
    public void print(long l) {
    }
    public void print(Object obj) {
    }
    public void print(String s) {
    }
    public void println() {
    }
    public void println(boolean x) {
    }
    public void println(char x) {
    }
    public void println(char[] x) {
    }
    public void println(double x) {
    }
    public void println(float x) {
    }
    public void println(int x) {
    }
    public void println(long x) {
    }
    public void println(Object x) {
    }
    public void println(String x) {
    }
    protected void setError() {
    }
    public void write(byte[] buf, int off, int len) {
    }
    public void write(int b) {
    }
}
