// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class NumberFormatException extends IllegalArgumentException {
    public NumberFormatException() {
    }
    public NumberFormatException(String s) {
    }
}
