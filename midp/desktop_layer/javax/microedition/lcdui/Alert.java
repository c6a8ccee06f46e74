package javax.microedition.lcdui;

/** A short message screen; our hosts skip straight to the screen after it. */
public class Alert extends Screen {
    private String text;

    public Alert(String title) {
        setTitle(title);
    }

    public String getString() {
        return text;
    }

    public void setString(String s) {
        text = s;
    }
}
