package javax.microedition.lcdui;

import java.awt.image.BufferedImage;
import java.util.function.Consumer;
import javax.microedition.midlet.MIDlet;

/**
 * The screen of a MIDlet. Our hosts have one screen whose size and frame
 * receiver are set before the game starts; setCurrent takes effect at once.
 */
public class Display {
    private static int screenWidth = 240;
    private static int screenHeight = 320;
    private static Consumer<BufferedImage> frameSink;
    private static BufferedImage screen;
    private static final java.util.Hashtable<MIDlet, Display> DISPLAYS = new java.util.Hashtable<MIDlet, Display>();

    private Displayable current;

    private Display() {
    }

    public static Display getDisplay(MIDlet m) {
        if (m == null) {
            throw new NullPointerException();
        }
        synchronized (DISPLAYS) {
            Display d = DISPLAYS.get(m);
            if (d == null) {
                d = new Display();
                DISPLAYS.put(m, d);
            }
            return d;
        }
    }

    public void setCurrent(Displayable next) {
        if (next == null || next == current) {
            return;
        }
        if (current != null) {
            current.hostHide();
            if (current instanceof Canvas) {
                ((Canvas) current).hideNotify();
            }
        }
        current = next;
        next.hostShow();
        if (next instanceof Canvas) {
            ((Canvas) next).showNotify();
            ((Canvas) next).repaint();
        }
    }

    public void setCurrent(Alert alert, Displayable next) {
        setCurrent(next);
    }

    public Displayable getCurrent() {
        return current;
    }

    public void callSerially(Runnable r) {
        r.run();
    }

    public boolean isColor() {
        return true;
    }

    public int numColors() {
        return 1 << 24;
    }

    public int numAlphaLevels() {
        return 256;
    }

    public boolean vibrate(int duration) {
        if (duration < 0) {
            throw new IllegalArgumentException("duration " + duration);
        }
        return false;
    }

    public boolean flashBacklight(int duration) {
        if (duration < 0) {
            throw new IllegalArgumentException("duration " + duration);
        }
        return false;
    }

    // ---- host side ----

    /** A host that plays one game after another lets go of an ended one, and with it of its classes. */
    public static void hostForget(MIDlet m) {
        DISPLAYS.remove(m);
    }

    /** Sets the size of the phone screen; call before the game creates its canvas. */
    public static void hostSetScreenSize(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw new IllegalArgumentException("screen size " + width + "x" + height);
        }
        screenWidth = width;
        screenHeight = height;
    }

    public static int hostScreenWidth() {
        return screenWidth;
    }

    public static int hostScreenHeight() {
        return screenHeight;
    }

    /** Receives a copy of every frame the game puts on the screen. */
    public static void hostSetFrameSink(Consumer<BufferedImage> sink) {
        frameSink = sink;
    }

    /** The picture on the phone's screen, white at first and opaque. */
    static synchronized BufferedImage hostScreen() {
        if (screen == null || screen.getWidth() != screenWidth || screen.getHeight() != screenHeight) {
            screen = new BufferedImage(screenWidth, screenHeight, BufferedImage.TYPE_INT_ARGB);
            java.awt.Graphics2D g = screen.createGraphics();
            g.setColor(java.awt.Color.WHITE);
            g.fillRect(0, 0, screenWidth, screenHeight);
            g.dispose();
        }
        return screen;
    }

    static void hostShowFrame(BufferedImage frame) {
        Consumer<BufferedImage> sink = frameSink;
        if (sink != null) {
            sink.accept(frame);
        }
    }
}
