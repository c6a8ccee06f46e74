package javax.microedition.lcdui;

/** Receives the commands chosen on a displayable. */
public interface CommandListener {
    void commandAction(Command c, Displayable d);
}
