// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class List extends Screen implements Choice {
    public static final Command SELECT_COMMAND = null;
    public List(String title, int listType) {
    }
    public List(String title, int listType, String[] stringElements, Image[] imageElements) {
    }
    public int append(String stringPart, Image imagePart) {
        return 0;
    }
    public void delete(int elementNum) {
    }
    public void deleteAll() {
    }
    public int getFitPolicy() {
        return 0;
    }
    public Font getFont(int elementNum) {
        return null;
    }
    public Image getImage(int elementNum) {
        return null;
    }
    public int getSelectedFlags(boolean[] selectedArray_return) {
        return 0;
    }
    public int getSelectedIndex() {
        return 0;
    }
    public String getString(int elementNum) {
        return null;
    }
    public void insert(int elementNum, String stringPart, Image imagePart) {
    }
    public boolean isSelected(int elementNum) {
        return false;
    }
    public void removeCommand(Command cmd) {
    }
    public void set(int elementNum, String stringPart, Image imagePart) {
    }
    public void setFitPolicy(int fitPolicy) {
    }
    public void setFont(int elementNum, Font font) {
    }
    public void setSelectCommand(Command command) {
    }
    public void setSelectedFlags(boolean[] selectedArray) {
    }
    public void setSelectedIndex(int elementNum, boolean selected) {
    }
    public int size() {
        return 0;
    }
}
