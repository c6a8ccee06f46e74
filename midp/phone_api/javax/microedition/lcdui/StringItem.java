// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class StringItem extends Item {
    public StringItem(String label, String text) {
    }
    public StringItem(String label, String text, int appearanceMode) {
    }
    public int getAppearanceMode() {
        return 0;
    }
    public Font getFont() {
        return null;
    }
    public String getText() {
        return null;
    }
    public void setFont(Font font) {
    }
    public void setText(String text) {
    }
}
