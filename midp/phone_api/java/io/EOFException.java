// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class EOFException extends IOException {
    public EOFException() {
    }
    public EOFException(String s) {
    }
}
