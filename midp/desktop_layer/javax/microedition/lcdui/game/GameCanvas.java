package javax.microedition.lcdui.game;

import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * Canvas with its own off-screen buffer (white at first) and latched key
 * states: a key reports as pressed if it is held now or went down since the
 * previous getKeyStates().
 */
public abstract class GameCanvas extends Canvas {
    public static final int UP_PRESSED = 1 << UP;
    public static final int DOWN_PRESSED = 1 << DOWN;
    public static final int LEFT_PRESSED = 1 << LEFT;
    public static final int RIGHT_PRESSED = 1 << RIGHT;
    public static final int FIRE_PRESSED = 1 << FIRE;
    public static final int GAME_A_PRESSED = 1 << GAME_A;
    public static final int GAME_B_PRESSED = 1 << GAME_B;
    public static final int GAME_C_PRESSED = 1 << GAME_C;
    public static final int GAME_D_PRESSED = 1 << GAME_D;

    private final Image buffer;
    private final boolean suppressKeyEvents;
    private int held;
    private int latched;

    protected GameCanvas(boolean suppressKeyEvents) {
        this.suppressKeyEvents = suppressKeyEvents;
        this.buffer = Image.createImage(getWidth(), getHeight());
    }

    protected Graphics getGraphics() {
        return buffer.getGraphics();
    }

    public int getKeyStates() {
        synchronized (buffer) {
            int r = isShown() ? (held | latched) : 0;
            latched = 0;
            return r;
        }
    }

    public void flushGraphics() {
        flushGraphics(0, 0, getWidth(), getHeight());
    }

    public void flushGraphics(int x, int y, int width, int height) {
        if (!isShown() || width < 1 || height < 1) {
            return;
        }
        repaint(x, y, width, height);
    }

    public void paint(Graphics g) {
        g.drawImage(buffer, 0, 0, Graphics.TOP | Graphics.LEFT);
    }

    protected void showNotify() {
        synchronized (buffer) {
            held = 0;
            latched = 0;
        }
    }

    public void hostKeyPressed(int keyCode) {
        int action = getGameAction(keyCode);
        if (action != 0) {
            synchronized (buffer) {
                held |= 1 << action;
                latched |= 1 << action;
            }
        }
        if (action == 0 || !suppressKeyEvents) {
            keyPressed(keyCode);
        }
    }

    public void hostKeyReleased(int keyCode) {
        int action = getGameAction(keyCode);
        if (action != 0) {
            synchronized (buffer) {
                held &= ~(1 << action);
            }
        }
        if (action == 0 || !suppressKeyEvents) {
            keyReleased(keyCode);
        }
    }

    /** Host side: the off-screen buffer as it is now. */
    public Image hostBuffer() {
        return buffer;
    }
}
