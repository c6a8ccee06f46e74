// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui.game;

public abstract class Layer {
    Layer() {
    }
    public final int getHeight() {
        return 0;
    }
    public final int getWidth() {
        return 0;
    }
    public final int getX() {
        return 0;
    }
    public final int getY() {
        return 0;
    }
    public final boolean isVisible() {
        return false;
    }
    public void move(int dx, int dy) {
    }
    public abstract void paint(javax.microedition.lcdui.Graphics g);
    public void setPosition(int x, int y) {
    }
    public void setVisible(boolean visible) {
    }
}
