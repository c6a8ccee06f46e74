// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class TextField extends Item {
    public static final int ANY = 0;
    public static final int EMAILADDR = 1;
    public static final int NUMERIC = 2;
    public static final int PHONENUMBER = 3;
    public static final int URL = 4;
    public static final int DECIMAL = 5;
    public static final int PASSWORD = 0x10000;
    public static final int UNEDITABLE = 0x20000;
    public static final int SENSITIVE = 0x40000;
    public static final int NON_PREDICTIVE = 0x80000;
    public static final int INITIAL_CAPS_WORD = 0x100000;
    public static final int INITIAL_CAPS_SENTENCE = 0x200000;
    public static final int CONSTRAINT_MASK = 0xFFFF;
    public TextField(String label, String text, int maxSize, int constraints) {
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
