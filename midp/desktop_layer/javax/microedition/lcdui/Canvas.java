package javax.microedition.lcdui;

import java.awt.image.BufferedImage;

/**
 * Low-level drawing surface with key events. Key codes follow the usual phone
 * convention: digits, '*' and '#' are their characters; the navigation keys
 * are -1 up, -2 down, -3 left, -4 right, -5 select; the soft keys -6 and -7.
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
        switch (keyCode) {
            case KEY_NUM2: case -1: return UP;
            case KEY_NUM8: case -2: return DOWN;
            case KEY_NUM4: case -3: return LEFT;
            case KEY_NUM6: case -4: return RIGHT;
            case KEY_NUM5: case -5: return FIRE;
            case KEY_NUM1: return GAME_A;
            case KEY_NUM3: return GAME_B;
            case KEY_NUM7: return GAME_C;
            case KEY_NUM9: return GAME_D;
            default: return 0;
        }
    }

    public int getKeyCode(int gameAction) {
        switch (gameAction) {
            case UP: return -1;
            case DOWN: return -2;
            case LEFT: return -3;
            case RIGHT: return -4;
            case FIRE: return -5;
            case GAME_A: return KEY_NUM1;
            case GAME_B: return KEY_NUM3;
            case GAME_C: return KEY_NUM7;
            case GAME_D: return KEY_NUM9;
            default: throw new IllegalArgumentException("game action " + gameAction);
        }
    }

    public String getKeyName(int keyCode) {
        if (keyCode >= KEY_NUM0 && keyCode <= KEY_NUM9 || keyCode == KEY_STAR || keyCode == KEY_POUND) {
            return String.valueOf((char) keyCode);
        }
        switch (keyCode) {
            case -1: return "Up";
            case -2: return "Down";
            case -3: return "Left";
            case -4: return "Right";
            case -5: return "Select";
            case -6: return "Soft1";
            case -7: return "Soft2";
            default: throw new IllegalArgumentException("key code " + keyCode);
        }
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
