// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.midlet;

public class MIDletStateChangeException extends Exception {
    public MIDletStateChangeException() {
    }
    public MIDletStateChangeException(String s) {
    }
}
