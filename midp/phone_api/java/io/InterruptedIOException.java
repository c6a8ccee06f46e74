// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class InterruptedIOException extends IOException {
    public InterruptedIOException() {
    }
    public InterruptedIOException(String s) {
    }
    public int bytesTransferred = 0;
}
