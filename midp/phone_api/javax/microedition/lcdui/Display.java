// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class Display {
    public static final int LIST_ELEMENT = 1;
    public static final int CHOICE_GROUP_ELEMENT = 2;
    public static final int ALERT = 3;
    public static final int COLOR_BACKGROUND = 0;
    public static final int COLOR_FOREGROUND = 1;
    public static final int COLOR_HIGHLIGHTED_BACKGROUND = 2;
    public static final int COLOR_HIGHLIGHTED_FOREGROUND = 3;
    public static final int COLOR_BORDER = 4;
    public static final int COLOR_HIGHLIGHTED_BORDER = 5;
    Display() {
    }
    public void callSerially(Runnable r) {
    }
    public boolean flashBacklight(int duration) {
        return false;
    }
    public int getBestImageHeight(int imageType) {
        return 0;
    }
    public int getBestImageWidth(int imageType) {
        return 0;
    }
    public int getBorderStyle(boolean highlighted) {
        return 0;
    }
    public int getColor(int which) {
        return 0;
    }
    public Displayable getCurrent() {
        return null;
    }
    public static Display getDisplay(javax.microedition.midlet.MIDlet m) {
        return null;
    }
    public boolean isColor() {
        return false;
    }
    public int numAlphaLevels() {
        return 0;
    }
    public int numColors() {
        return 0;
    }
    public void setCurrent(Alert alert, Displayable nextDisplayable) {
    }
    public void setCurrent(Displayable nextDisplayable) {
    }
    public void setCurrentItem(Item item) {
    }
    public boolean vibrate(int duration) {
        return false;
    }
}
