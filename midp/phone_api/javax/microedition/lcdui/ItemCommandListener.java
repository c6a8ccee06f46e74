// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public interface ItemCommandListener {
    public void commandAction(Command c, Item item);
}
