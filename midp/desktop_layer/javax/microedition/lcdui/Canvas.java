package javax.microedition.lcdui;

import java.awt.image.BufferedImage;

/**
 * Low-level drawing surface with key events. Key codes follow the usual phone
 * convention: digits, '*' and '#' are their characters; the navigation keys
 * are -1 up, -2 down, -3 left, -4 right, -5 select; the soft keys -6 and -7.
 * A host may give the game another maker's keys (PhoneKeyboard).
 */
public abstract class Canvas extends Displayable {
    public static final int UP = 1;
    public static final int DOWN = 6;
    public static final int LEFT = 2;
    public static final int RIGHT = 5;
    public static final int FIRE = 8;
    public static final int GAME_A = 9;
    public static final int GAME_B = 10;
    public static final int GAME_C = 11;
    public static final int GAME_D = 12;
    public static final int KEY_NUM0 = 48;
    public static final int KEY_NUM1 = 49;
    public static final int KEY_NUM2 = 50;
    public static final int KEY_NUM3 = 51;
    public static final int KEY_NUM4 = 52;
    public static final int KEY_NUM5 = 53;
    public static final int KEY_NUM6 = 54;
    public static final int KEY_NUM7 = 55;
    public static final int KEY_NUM8 = 56;
    public static final int KEY_NUM9 = 57;
    public static final int KEY_STAR = 42;
    public static final int KEY_POUND = 35;

    private boolean fullScreen;

    protected Canvas() {
    }

    protected abstract void paint(Graphics g);

    public final void repaint() {
        repaint(0, 0, getWidth(), getHeight());
    }

    public final void repaint(int x, int y, int width, int height) {
        if (!isShown() || width <= 0 || height <= 0) {
            return;
        }
        // Our hosts have no separate event thread: the repaint is painted at once,
        // over what the screen showed before, and the host gets a copy.
        synchronized (Display.class) {
            BufferedImage screen = Display.hostScreen();
            Graphics g = new Graphics(screen);
            g.setClip(x, y, width, height);
            paint(g);
            BufferedImage frame = new BufferedImage(screen.getWidth(), screen.getHeight(), BufferedImage.TYPE_INT_RGB);
            frame.getGraphics().drawImage(screen, 0, 0, null);
            Display.hostShowFrame(frame);
        }
    }

    public final void serviceRepaints() {
    }

    protected void keyPressed(int keyCode) {
    }

    protected void keyReleased(int keyCode) {
    }

    protected void keyRepeated(int keyCode) {
    }

    protected void pointerPressed(int x, int y) {
    }

    protected void pointerReleased(int x, int y) {
    }

    protected void pointerDragged(int x, int y) {
    }

    protected void showNotify() {
    }

    protected void hideNotify() {
    }

    public boolean isDoubleBuffered() {
        return true;
    }

    public boolean hasPointerEvents() {
        return false;
    }

    public boolean hasPointerMotionEvents() {
        return false;
    }

    public boolean hasRepeatEvents() {
        return false;
    }

    public void setFullScreenMode(boolean mode) {
        fullScreen = mode;
    }

    public int getGameAction(int keyCode) {
        return PhoneKeyboard.gameAction(keyCode);
    }

    public int getKeyCode(int gameAction) {
        return PhoneKeyboard.keyCode(gameAction);
    }

    public String getKeyName(int keyCode) {
        return PhoneKeyboard.keyName(keyCode);
    }

    /** Host side: a phone key went down. */
    public void hostKeyPressed(int keyCode) {
        keyPressed(keyCode);
    }

    /** Host side: a phone key went up. */
    public void hostKeyReleased(int keyCode) {
        keyReleased(keyCode);
    }

    boolean hostFullScreen() {
        return fullScreen;
    }
}
