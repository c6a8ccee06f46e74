// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class UTFDataFormatException extends IOException {
    public UTFDataFormatException() {
    }
    public UTFDataFormatException(String s) {
    }
}
