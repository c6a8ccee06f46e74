// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class Ticker {
    public Ticker(String str) {
    }
    public String getString() {
        return null;
    }
    public void setString(String str) {
    }
}
