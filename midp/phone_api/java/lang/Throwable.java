// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class Throwable {
    public Throwable() {
    }
    public Throwable(String message) {
    }
    public String getMessage() {
        return null;
    }
    public void printStackTrace() {
    }
    public String toString() {
        return null;
    }
}
