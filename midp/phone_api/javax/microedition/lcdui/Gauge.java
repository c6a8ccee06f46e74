// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class Gauge extends Item {
    public static final int INDEFINITE = -1;
    public static final int CONTINUOUS_IDLE = 0;
    public static final int INCREMENTAL_IDLE = 1;
    public static final int CONTINUOUS_RUNNING = 2;
    public static final int INCREMENTAL_UPDATING = 3;
    public Gauge(String label, boolean interactive, int maxValue, int initialValue) {
    }
    public int getMaxValue() {
        return 0;
    }
    public int getValue() {
        return 0;
    }
    public boolean isInteractive() {
        return false;
    }
    public void setMaxValue(int maxValue) {
    }
    public void setValue(int value) {
    }
}
