package javax.microedition.lcdui.game;

import java.util.Vector;
import javax.microedition.lcdui.Graphics;

/**
 * Ordered layers and a view window. Index 0 is nearest the viewer and is
 * painted last.
 */
public class LayerManager {
    private final Vector<Layer> layers = new Vector<Layer>();
    private int viewX;
    private int viewY;
    private int viewWidth = Integer.MAX_VALUE;
    private int viewHeight = Integer.MAX_VALUE;

    public LayerManager() {
    }

    public void append(Layer l) {
        if (l == null) {
            throw new NullPointerException();
        }
        layers.removeElement(l);
        layers.addElement(l);
    }

    public void insert(Layer l, int index) {
        if (l == null) {
            throw new NullPointerException();
        }
        int limit = layers.contains(l) ? layers.size() - 1 : layers.size();
        if (index < 0 || index > limit) {
            throw new IndexOutOfBoundsException("index " + index);
        }
        layers.removeElement(l);
        layers.insertElementAt(l, index);
    }

    public Layer getLayerAt(int index) {
        if (index < 0 || index >= layers.size()) {
            throw new IndexOutOfBoundsException("index " + index);
        }
        return layers.elementAt(index);
    }

    public int getSize() {
        return layers.size();
    }

    public void remove(Layer l) {
        if (l == null) {
            throw new NullPointerException();
        }
        layers.removeElement(l);
    }

    public void setViewWindow(int x, int y, int width, int height) {
        if (width < 0 || height < 0) {
            throw new IllegalArgumentException("view size " + width + "x" + height);
        }
        viewX = x;
        viewY = y;
        viewWidth = width;
        viewHeight = height;
    }

    public void paint(Graphics g, int x, int y) {
        if (g == null) {
            throw new NullPointerException();
        }
        int cx = g.getClipX();
        int cy = g.getClipY();
        int cw = g.getClipWidth();
        int ch = g.getClipHeight();
        int tx = g.getTranslateX();
        int ty = g.getTranslateY();
        // The default window is unbounded: clamp so x + width cannot overflow.
        int w = (int) Math.min((long) viewWidth, Integer.MAX_VALUE - (long) Math.max(0, x));
        int h = (int) Math.min((long) viewHeight, Integer.MAX_VALUE - (long) Math.max(0, y));
        g.clipRect(x, y, w, h);
        g.translate(x - viewX, y - viewY);
        for (int i = layers.size() - 1; i >= 0; i--) {
            Layer l = layers.elementAt(i);
            if (l.isVisible()) {
                l.paint(g);
            }
        }
        g.translate(tx - g.getTranslateX(), ty - g.getTranslateY());
        g.setClip(cx, cy, cw, ch);
    }
}
