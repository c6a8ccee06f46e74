// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class RuntimeException extends Exception {
    public RuntimeException() {
    }
    public RuntimeException(String s) {
    }
}
