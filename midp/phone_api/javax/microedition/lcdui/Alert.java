// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class Alert extends Screen {
    public static final Command DISMISS_COMMAND = null;
    public static final int FOREVER = -2;
    public Alert(String title) {
    }
    public Alert(String title, String alertText, Image alertImage, AlertType alertType) {
    }
    public void addCommand(Command cmd) {
    }
    public int getDefaultTimeout() {
        return 0;
    }
    public Image getImage() {
        return null;
    }
    public Gauge getIndicator() {
        return null;
    }
    public String getString() {
        return null;
    }
    public int getTimeout() {
        return 0;
    }
    public AlertType getType() {
        return null;
    }
    public void removeCommand(Command cmd) {
    }
    public void setCommandListener(CommandListener l) {
    }
    public void setImage(Image img) {
    }
    public void setIndicator(Gauge indicator) {
    }
    public void setString(String str) {
    }
    public void setTimeout(int time) {
    }
    public void setType(AlertType type) {
    }
}
