package javax.microedition.midlet;

/** A MIDlet refuses or postpones a state change. */
public class MIDletStateChangeException extends Exception {
    public MIDletStateChangeException() {
    }

    public MIDletStateChangeException(String message) {
        super(message);
    }
}
