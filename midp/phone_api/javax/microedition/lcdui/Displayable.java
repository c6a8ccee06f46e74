// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public abstract class Displayable {
    Displayable() {
    }
    public void addCommand(Command cmd) {
    }
    public int getHeight() {
        return 0;
    }
    public Ticker getTicker() {
        return null;
    }
    public String getTitle() {
        return null;
    }
    public int getWidth() {
        return 0;
    }
    public boolean isShown() {
        return false;
    }
    public void removeCommand(Command cmd) {
    }
    public void setCommandListener(CommandListener l) {
    }
    public void setTicker(Ticker ticker) {
    }
    public void setTitle(String s) {
    }
    protected void sizeChanged(int w, int h) {
    }
}
