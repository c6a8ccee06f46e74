// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class ArrayStoreException extends RuntimeException {
    public ArrayStoreException() {
    }
    public ArrayStoreException(String s) {
    }
}
