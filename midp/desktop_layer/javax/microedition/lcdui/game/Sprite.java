package javax.microedition.lcdui.game;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * Animated layer cut from a strip of equal frames. getFrame() is the index in
 * the frame sequence, not the raw frame number.
 */
public class Sprite extends Layer {
    public static final int TRANS_NONE = 0;
    public static final int TRANS_MIRROR_ROT180 = 1;
    public static final int TRANS_MIRROR = 2;
    public static final int TRANS_ROT180 = 3;
    public static final int TRANS_MIRROR_ROT270 = 4;
    public static final int TRANS_ROT90 = 5;
    public static final int TRANS_ROT270 = 6;
    public static final int TRANS_MIRROR_ROT90 = 7;

    private Image image;
    private int frameWidth;
    private int frameHeight;
    private int rawCount;
    private int[] sequence;
    private boolean customSequence;
    private int index;
    private int refX;
    private int refY;
    private int collX;
    private int collY;
    private int collW;
    private int collH;
    private int transform;

    public Sprite(Image image) {
        this(image, checkedWidth(image), image.getHeight());
    }

    public Sprite(Image image, int frameWidth, int frameHeight) {
        super(frameWidth, frameHeight);
        if (image == null) {
            throw new NullPointerException();
        }
        checkFrames(image, frameWidth, frameHeight);
        this.image = image;
        this.frameWidth = frameWidth;
        this.frameHeight = frameHeight;
        this.rawCount = (image.getWidth() / frameWidth) * (image.getHeight() / frameHeight);
        this.sequence = defaultSequence(rawCount);
        this.collW = frameWidth;
        this.collH = frameHeight;
    }

    public Sprite(Sprite s) {
        super(s.width, s.height);
        image = s.image;
        frameWidth = s.frameWidth;
        frameHeight = s.frameHeight;
        rawCount = s.rawCount;
        sequence = (int[]) s.sequence.clone();
        customSequence = s.customSequence;
        index = s.index;
        refX = s.refX;
        refY = s.refY;
        collX = s.collX;
        collY = s.collY;
        collW = s.collW;
        collH = s.collH;
        transform = s.transform;
        x = s.x;
        y = s.y;
        visible = s.visible;
    }

    private static int checkedWidth(Image image) {
        if (image == null) {
            throw new NullPointerException();
        }
        return image.getWidth();
    }

    private static void checkFrames(Image image, int fw, int fh) {
        if (fw < 1 || fh < 1 || image.getWidth() % fw != 0 || image.getHeight() % fh != 0) {
            throw new IllegalArgumentException("frame size " + fw + "x" + fh + " does not divide the picture");
        }
    }

    private static int[] defaultSequence(int count) {
        int[] s = new int[count];
        for (int i = 0; i < count; i++) {
            s[i] = i;
        }
        return s;
    }

    // ---- frames ----

    public void setFrameSequence(int[] seq) {
        if (seq == null) {
            sequence = defaultSequence(rawCount);
            customSequence = false;
            index = 0;
            return;
        }
        if (seq.length < 1) {
            throw new IllegalArgumentException("empty frame sequence");
        }
        for (int i = 0; i < seq.length; i++) {
            if (seq[i] < 0 || seq[i] >= rawCount) {
                throw new ArrayIndexOutOfBoundsException("raw frame " + seq[i]);
            }
        }
        sequence = (int[]) seq.clone();
        customSequence = true;
        index = 0;
    }

    public final int getFrame() {
        return index;
    }

    public void setFrame(int sequenceIndex) {
        if (sequenceIndex < 0 || sequenceIndex >= sequence.length) {
            throw new IndexOutOfBoundsException("sequence index " + sequenceIndex);
        }
        index = sequenceIndex;
    }

    public void nextFrame() {
        index = (index + 1) % sequence.length;
    }

    public void prevFrame() {
        index = (index - 1 + sequence.length) % sequence.length;
    }

    public int getFrameSequenceLength() {
        return sequence.length;
    }

    public int getRawFrameCount() {
        return rawCount;
    }

    public void setImage(Image img, int frameWidth, int frameHeight) {
        if (img == null) {
            throw new NullPointerException();
        }
        checkFrames(img, frameWidth, frameHeight);
        int refPx = getRefPixelX();
        int refPy = getRefPixelY();
        boolean sizeChanged = frameWidth != this.frameWidth || frameHeight != this.frameHeight;
        int newCount = (img.getWidth() / frameWidth) * (img.getHeight() / frameHeight);
        image = img;
        this.frameWidth = frameWidth;
        this.frameHeight = frameHeight;
        if (newCount >= rawCount) {
            if (!customSequence) {
                sequence = defaultSequence(newCount);
            }
        } else {
            sequence = defaultSequence(newCount);
            customSequence = false;
            index = 0;
        }
        rawCount = newCount;
        if (sizeChanged) {
            collX = 0;
            collY = 0;
            collW = frameWidth;
            collH = frameHeight;
        }
        updateSize();
        setRefPixelPosition(refPx, refPy);
    }

    // ---- reference pixel and transform ----

    public void defineReferencePixel(int x, int y) {
        refX = x;
        refY = y;
    }

    public void setRefPixelPosition(int x, int y) {
        this.x = x - mappedRefX();
        this.y = y - mappedRefY();
    }

    public int getRefPixelX() {
        return x + mappedRefX();
    }

    public int getRefPixelY() {
        return y + mappedRefY();
    }

    private int mappedRefX() {
        int fx = (transform & 2) != 0 ? frameWidth - 1 - refX : refX;
        int fy = (transform & 1) != 0 ? frameHeight - 1 - refY : refY;
        return (transform & 4) != 0 ? fy : fx;
    }

    private int mappedRefY() {
        int fx = (transform & 2) != 0 ? frameWidth - 1 - refX : refX;
        int fy = (transform & 1) != 0 ? frameHeight - 1 - refY : refY;
        return (transform & 4) != 0 ? fx : fy;
    }

    public void setTransform(int transform) {
        if (transform < 0 || transform > 7) {
            throw new IllegalArgumentException("transform " + transform);
        }
        int refPx = getRefPixelX();
        int refPy = getRefPixelY();
        this.transform = transform;
        updateSize();
        setRefPixelPosition(refPx, refPy);
    }

    private void updateSize() {
        boolean swap = (transform & 4) != 0;
        width = swap ? frameHeight : frameWidth;
        height = swap ? frameWidth : frameHeight;
    }

    public void defineCollisionRectangle(int x, int y, int width, int height) {
        if (width < 0 || height < 0) {
            throw new IllegalArgumentException("collision size " + width + "x" + height);
        }
        collX = x;
        collY = y;
        collW = width;
        collH = height;
    }

    /** Collision rectangle in painter coordinates: {left, top, width, height}. */
    private int[] collisionBox() {
        int cx = (transform & 2) != 0 ? frameWidth - (collX + collW) : collX;
        int cy = (transform & 1) != 0 ? frameHeight - (collY + collH) : collY;
        int cw = collW;
        int ch = collH;
        if ((transform & 4) != 0) {
            int t = cx;
            cx = cy;
            cy = t;
            t = cw;
            cw = ch;
            ch = t;
        }
        return new int[] {x + cx, y + cy, cw, ch};
    }

    /** Whether the pixel at painter position (px, py) is opaque and inside the collision rectangle. */
    private boolean opaqueAt(int px, int py) {
        int dx = px - x;
        int dy = py - y;
        if (dx < 0 || dy < 0 || dx >= width || dy >= height) {
            return false;
        }
        int fx = (transform & 4) != 0 ? dy : dx;
        int fy = (transform & 4) != 0 ? dx : dy;
        int sx = (transform & 2) != 0 ? frameWidth - 1 - fx : fx;
        int sy = (transform & 1) != 0 ? frameHeight - 1 - fy : fy;
        if (sx < collX || sy < collY || sx >= collX + collW || sy >= collY + collH) {
            return false;
        }
        int raw = sequence[index];
        int across = image.getWidth() / frameWidth;
        int argb = image.hostPixels().getRGB((raw % across) * frameWidth + sx, (raw / across) * frameHeight + sy);
        return (argb >>> 24) != 0;
    }

    // ---- collisions ----

    public final boolean collidesWith(Sprite s, boolean pixelLevel) {
        if (s == null) {
            throw new NullPointerException();
        }
        if (!visible || !s.visible) {
            return false;
        }
        int[] a = collisionBox();
        int[] b = s.collisionBox();
        int[] r = intersection(a, b);
        if (r == null) {
            return false;
        }
        if (!pixelLevel) {
            return true;
        }
        for (int py = r[1]; py < r[1] + r[3]; py++) {
            for (int px = r[0]; px < r[0] + r[2]; px++) {
                if (opaqueAt(px, py) && s.opaqueAt(px, py)) {
                    return true;
                }
            }
        }
        return false;
    }

    public final boolean collidesWith(TiledLayer t, boolean pixelLevel) {
        if (t == null) {
            throw new NullPointerException();
        }
        if (!visible || !t.isVisible()) {
            return false;
        }
        int[] r = intersection(collisionBox(), new int[] {t.getX(), t.getY(), t.getWidth(), t.getHeight()});
        if (r == null) {
            return false;
        }
        int tw = t.getCellWidth();
        int th = t.getCellHeight();
        if (!pixelLevel) {
            int c1 = (r[0] - t.getX()) / tw;
            int c2 = (r[0] + r[2] - 1 - t.getX()) / tw;
            int r1 = (r[1] - t.getY()) / th;
            int r2 = (r[1] + r[3] - 1 - t.getY()) / th;
            for (int row = r1; row <= r2; row++) {
                for (int col = c1; col <= c2; col++) {
                    if (t.staticTileAt(col, row) > 0) {
                        return true;
                    }
                }
            }
            return false;
        }
        for (int py = r[1]; py < r[1] + r[3]; py++) {
            for (int px = r[0]; px < r[0] + r[2]; px++) {
                if (opaqueAt(px, py) && (t.pixelAt(px - t.getX(), py - t.getY()) >>> 24) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    public final boolean collidesWith(Image img, int ix, int iy, boolean pixelLevel) {
        if (img == null) {
            throw new NullPointerException();
        }
        if (!visible) {
            return false;
        }
        int[] r = intersection(collisionBox(), new int[] {ix, iy, img.getWidth(), img.getHeight()});
        if (r == null) {
            return false;
        }
        if (!pixelLevel) {
            return true;
        }
        for (int py = r[1]; py < r[1] + r[3]; py++) {
            for (int px = r[0]; px < r[0] + r[2]; px++) {
                if (opaqueAt(px, py) && (img.hostPixels().getRGB(px - ix, py - iy) >>> 24) != 0) {
                    return true;
                }
            }
        }
        return false;
    }

    private static int[] intersection(int[] a, int[] b) {
        long left = Math.max(a[0], b[0]);
        long top = Math.max(a[1], b[1]);
        long right = Math.min((long) a[0] + a[2], (long) b[0] + b[2]);
        long bottom = Math.min((long) a[1] + a[3], (long) b[1] + b[3]);
        if (left >= right || top >= bottom) {
            return null;
        }
        return new int[] {(int) left, (int) top, (int) (right - left), (int) (bottom - top)};
    }

    // ---- painting ----

    public final void paint(Graphics g) {
        if (g == null) {
            throw new NullPointerException();
        }
        if (!visible) {
            return;
        }
        int raw = sequence[index];
        int across = image.getWidth() / frameWidth;
        g.drawRegion(image, (raw % across) * frameWidth, (raw / across) * frameHeight, frameWidth, frameHeight,
                transform, x, y, Graphics.TOP | Graphics.LEFT);
    }

    /** Host side: the raw frame shown now. */
    public int hostRawFrame() {
        return sequence[index];
    }
}
