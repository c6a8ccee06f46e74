// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui.game;

public abstract class GameCanvas extends javax.microedition.lcdui.Canvas {
    public static final int UP_PRESSED = 2;
    public static final int DOWN_PRESSED = 64;
    public static final int LEFT_PRESSED = 4;
    public static final int RIGHT_PRESSED = 32;
    public static final int FIRE_PRESSED = 256;
    public static final int GAME_A_PRESSED = 512;
    public static final int GAME_B_PRESSED = 1024;
    public static final int GAME_C_PRESSED = 2048;
    public static final int GAME_D_PRESSED = 4096;
    protected GameCanvas(boolean suppressKeyEvents) {
    }
    public void flushGraphics() {
    }
    public void flushGraphics(int x, int y, int width, int height) {
    }
    protected javax.microedition.lcdui.Graphics getGraphics() {
        return null;
    }
    public int getKeyStates() {
        return 0;
    }
    public void paint(javax.microedition.lcdui.Graphics g) {
    }
}
