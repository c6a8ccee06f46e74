// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class IOException extends Exception {
    public IOException() {
    }
    public IOException(String s) {
    }
}
