// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class AlertType {
    public static final AlertType ALARM = null;
    public static final AlertType CONFIRMATION = null;
    public static final AlertType ERROR = null;
    public static final AlertType INFO = null;
    public static final AlertType WARNING = null;
    protected AlertType() {
    }
    public boolean playSound(Display display) {
        return false;
    }
}
