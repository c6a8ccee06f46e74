// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class TextBox extends Screen {
    public TextBox(String title, String text, int maxSize, int constraints) {
    }
    public void delete(int offset, int length) {
    }
    public int getCaretPosition() {
        return 0;
    }
    public int getChars(char[] data) {
        return 0;
    }
    public int getConstraints() {
        return 0;
    }
    public int getMaxSize() {
        return 0;
    }
    public String getString() {
        return null;
    }
    public void insert(String src, int position) {
    }
    public void setChars(char[] data, int offset, int length) {
    }
    public void setConstraints(int constraints) {
    }
    public int setMaxSize(int maxSize) {
        return 0;
    }
    public void setString(String text) {
    }
    public int size() {
        return 0;
    }
}
