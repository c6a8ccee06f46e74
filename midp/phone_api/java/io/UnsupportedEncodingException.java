// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class UnsupportedEncodingException extends IOException {
    public UnsupportedEncodingException() {
    }
    public UnsupportedEncodingException(String s) {
    }
}
