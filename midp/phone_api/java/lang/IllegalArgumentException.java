// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class IllegalArgumentException extends RuntimeException {
    public IllegalArgumentException() {
    }
    public IllegalArgumentException(String s) {
    }
}
