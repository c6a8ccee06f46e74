package javax.microedition.lcdui;

import java.awt.image.BufferedImage;

/**
 * Drawing onto a mutable image or a game canvas buffer. Translation and clip
 * are kept here in destination pixels; every primitive is drawn through AWT
 * without antialiasing so the pixel model matches the phone's.
 */
public class Graphics {
    public static final int HCENTER = 1;
    public static final int VCENTER = 2;
    public static final int LEFT = 4;
    public static final int RIGHT = 8;
    public static final int TOP = 16;
    public static final int BOTTOM = 32;
    public static final int BASELINE = 64;
    public static final int SOLID = 0;
    public static final int DOTTED = 1;

    private final BufferedImage target;
    private final java.awt.Graphics2D g2;
    private int tx;
    private int ty;
    private int clipX;
    private int clipY;
    private int clipW;
    private int clipH;
    private int color;
    private Font font = Font.getDefaultFont();
    private int stroke = SOLID;

    Graphics(BufferedImage target) {
        this.target = target;
        this.g2 = target.createGraphics();
        g2.setRenderingHint(java.awt.RenderingHints.KEY_ANTIALIASING, java.awt.RenderingHints.VALUE_ANTIALIAS_OFF);
        g2.setRenderingHint(java.awt.RenderingHints.KEY_TEXT_ANTIALIASING,
                java.awt.RenderingHints.VALUE_TEXT_ANTIALIAS_OFF);
        clipW = target.getWidth();
        clipH = target.getHeight();
    }

    // ---- state ----

    public void translate(int x, int y) {
        tx += x;
        ty += y;
    }

    public int getTranslateX() {
        return tx;
    }

    public int getTranslateY() {
        return ty;
    }

    public void setColor(int rgb) {
        color = rgb & 0xFFFFFF;
    }

    public void setColor(int red, int green, int blue) {
        if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) {
            throw new IllegalArgumentException("colour component outside 0..255");
        }
        color = (red << 16) | (green << 8) | blue;
    }

    public int getColor() {
        return color;
    }

    public int getRedComponent() {
        return (color >> 16) & 0xFF;
    }

    public int getGreenComponent() {
        return (color >> 8) & 0xFF;
    }

    public int getBlueComponent() {
        return color & 0xFF;
    }

    public void setGrayScale(int value) {
        if (value < 0 || value > 255) {
            throw new IllegalArgumentException("grey " + value);
        }
        color = (value << 16) | (value << 8) | value;
    }

    public int getGrayScale() {
        return (getRedComponent() * 30 + getGreenComponent() * 59 + getBlueComponent() * 11) / 100;
    }

    public int getDisplayColor(int c) {
        return c & 0xFFFFFF;
    }

    public void setFont(Font f) {
        font = f == null ? Font.getDefaultFont() : f;
    }

    public Font getFont() {
        return font;
    }

    public void setStrokeStyle(int style) {
        if (style != SOLID && style != DOTTED) {
            throw new IllegalArgumentException("stroke " + style);
        }
        stroke = style;
    }

    public int getStrokeStyle() {
        return stroke;
    }

    public int getClipX() {
        return clipX - tx;
    }

    public int getClipY() {
        return clipY - ty;
    }

    public int getClipWidth() {
        return clipW;
    }

    public int getClipHeight() {
        return clipH;
    }

    public void setClip(int x, int y, int width, int height) {
        int x1 = Math.max(0, x + tx);
        int y1 = Math.max(0, y + ty);
        int x2 = Math.min(target.getWidth(), x + tx + Math.max(0, width));
        int y2 = Math.min(target.getHeight(), y + ty + Math.max(0, height));
        setAbsoluteClip(x1, y1, x2, y2);
    }

    public void clipRect(int x, int y, int width, int height) {
        long x1 = Math.max((long) clipX, (long) x + tx);
        long y1 = Math.max((long) clipY, (long) y + ty);
        long x2 = Math.min((long) clipX + clipW, (long) x + tx + Math.max(0, width));
        long y2 = Math.min((long) clipY + clipH, (long) y + ty + Math.max(0, height));
        setAbsoluteClip((int) x1, (int) y1, (int) x2, (int) y2);
    }

    private void setAbsoluteClip(int x1, int y1, int x2, int y2) {
        clipX = x1;
        clipY = y1;
        clipW = Math.max(0, x2 - x1);
        clipH = Math.max(0, y2 - y1);
    }

    // ---- primitives ----

    private java.awt.Graphics2D pen() {
        g2.setClip(clipX, clipY, clipW, clipH);
        g2.setColor(new java.awt.Color(color));
        g2.setComposite(java.awt.AlphaComposite.SrcOver);
        if (stroke == DOTTED) {
            g2.setStroke(new java.awt.BasicStroke(1f, java.awt.BasicStroke.CAP_BUTT, java.awt.BasicStroke.JOIN_MITER,
                    10f, new float[] {1f, 1f}, 0f));
        } else {
            g2.setStroke(new java.awt.BasicStroke(1f));
        }
        return g2;
    }

    public void drawLine(int x1, int y1, int x2, int y2) {
        pen().drawLine(x1 + tx, y1 + ty, x2 + tx, y2 + ty);
    }

    public void fillRect(int x, int y, int width, int height) {
        if (width <= 0 || height <= 0) {
            return;
        }
        pen().fillRect(x + tx, y + ty, width, height);
    }

    public void drawRect(int x, int y, int width, int height) {
        if (width < 0 || height < 0) {
            return;
        }
        pen().drawRect(x + tx, y + ty, width, height);
    }

    public void drawRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
        if (width < 0 || height < 0) {
            return;
        }
        pen().drawRoundRect(x + tx, y + ty, width, height, arcWidth, arcHeight);
    }

    public void fillRoundRect(int x, int y, int width, int height, int arcWidth, int arcHeight) {
        if (width <= 0 || height <= 0) {
            return;
        }
        pen().fillRoundRect(x + tx, y + ty, width, height, arcWidth, arcHeight);
    }

    public void drawArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
        pen().drawArc(x + tx, y + ty, width, height, startAngle, arcAngle);
    }

    public void fillArc(int x, int y, int width, int height, int startAngle, int arcAngle) {
        pen().fillArc(x + tx, y + ty, width, height, startAngle, arcAngle);
    }

    public void fillTriangle(int x1, int y1, int x2, int y2, int x3, int y3) {
        pen().fillPolygon(new int[] {x1 + tx, x2 + tx, x3 + tx}, new int[] {y1 + ty, y2 + ty, y3 + ty}, 3);
    }

    // ---- text ----

    public void drawString(String str, int x, int y, int anchor) {
        if (str == null) {
            throw new NullPointerException();
        }
        checkTextAnchor(anchor);
        int w = font.stringWidth(str);
        int left = anchorLeft(x, w, anchor);
        int top;
        if ((anchor & BASELINE) != 0) {
            top = y - font.getBaselinePosition();
        } else if ((anchor & BOTTOM) != 0) {
            top = y - font.getHeight();
        } else {
            top = y;
        }
        java.awt.Graphics2D g = pen();
        g.setFont(font.awtFont());
        g.drawString(str, left + tx, top + ty + font.getBaselinePosition());
        if (font.isUnderlined()) {
            int base = top + ty + font.getBaselinePosition() + 1;
            g.drawLine(left + tx, base, left + tx + w - 1, base);
        }
    }

    public void drawSubstring(String str, int offset, int len, int x, int y, int anchor) {
        if (offset < 0 || len < 0 || offset + len > str.length()) {
            throw new StringIndexOutOfBoundsException("substring " + offset + "+" + len);
        }
        drawString(str.substring(offset, offset + len), x, y, anchor);
    }

    public void drawChar(char character, int x, int y, int anchor) {
        drawString(String.valueOf(character), x, y, anchor);
    }

    public void drawChars(char[] data, int offset, int length, int x, int y, int anchor) {
        if (offset < 0 || length < 0 || offset + length > data.length) {
            throw new ArrayIndexOutOfBoundsException("chars " + offset + "+" + length);
        }
        drawString(new String(data, offset, length), x, y, anchor);
    }

    // ---- images ----

    public void drawImage(Image img, int x, int y, int anchor) {
        if (img == null) {
            throw new NullPointerException();
        }
        checkImageAnchor(anchor);
        int left = anchorLeft(x, img.getWidth(), anchor);
        int top = anchorTop(y, img.getHeight(), anchor);
        java.awt.Graphics2D g = pen();
        g.drawImage(img.hostPixels(), left + tx, top + ty, null);
    }

    public void drawRegion(Image src, int xSrc, int ySrc, int width, int height, int transform,
            int xDest, int yDest, int anchor) {
        if (src == null) {
            throw new NullPointerException();
        }
        if (src.hostPixels() == target) {
            throw new IllegalArgumentException("drawing an image onto itself");
        }
        Image.checkTransform(transform);
        checkImageAnchor(anchor);
        if (width <= 0 || height <= 0) {
            return;
        }
        if (xSrc < 0 || ySrc < 0 || xSrc + width > src.getWidth() || ySrc + height > src.getHeight()) {
            throw new IllegalArgumentException("region outside the source image");
        }
        boolean swap = (transform & 4) != 0;
        int dw = swap ? height : width;
        int dh = swap ? width : height;
        int left = anchorLeft(xDest, dw, anchor) + tx;
        int top = anchorTop(yDest, dh, anchor) + ty;
        java.awt.Graphics2D g = pen();
        if (transform == 0) {
            g.drawImage(src.hostPixels(), left, top, left + width, top + height,
                    xSrc, ySrc, xSrc + width, ySrc + height, null);
        } else {
            g.drawImage(Image.transformRegion(src.hostPixels(), xSrc, ySrc, width, height, transform), left, top, null);
        }
    }

    public void drawRGB(int[] rgbData, int offset, int scanlength, int x, int y, int width, int height,
            boolean processAlpha) {
        if (rgbData == null) {
            throw new NullPointerException();
        }
        if (width <= 0 || height <= 0) {
            return;
        }
        BufferedImage tmp = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int j = 0; j < height; j++) {
            for (int i = 0; i < width; i++) {
                int p = rgbData[offset + j * scanlength + i];
                tmp.setRGB(i, j, processAlpha ? p : (p | 0xFF000000));
            }
        }
        pen().drawImage(tmp, x + tx, y + ty, null);
    }

    public void copyArea(int xSrc, int ySrc, int width, int height, int xDest, int yDest, int anchor) {
        checkImageAnchor(anchor);
        int sx = xSrc + tx;
        int sy = ySrc + ty;
        if (width < 0 || height < 0 || sx < 0 || sy < 0 || sx + width > target.getWidth()
                || sy + height > target.getHeight()) {
            throw new IllegalArgumentException("region outside the destination");
        }
        if (width == 0 || height == 0) {
            return;
        }
        BufferedImage part = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int j = 0; j < height; j++) {
            for (int i = 0; i < width; i++) {
                part.setRGB(i, j, target.getRGB(sx + i, sy + j));
            }
        }
        int left = anchorLeft(xDest, width, anchor) + tx;
        int top = anchorTop(yDest, height, anchor) + ty;
        pen().drawImage(part, left, top, null);
    }

    // ---- anchors ----

    private static int anchorLeft(int x, int w, int anchor) {
        if ((anchor & HCENTER) != 0) {
            return x - w / 2;
        }
        if ((anchor & RIGHT) != 0) {
            return x - w;
        }
        return x;
    }

    private static int anchorTop(int y, int h, int anchor) {
        if ((anchor & VCENTER) != 0) {
            return y - h / 2;
        }
        if ((anchor & BOTTOM) != 0) {
            return y - h;
        }
        return y;
    }

    private static void checkTextAnchor(int anchor) {
        checkAnchor(anchor, TOP | BASELINE | BOTTOM);
    }

    private static void checkImageAnchor(int anchor) {
        checkAnchor(anchor, TOP | VCENTER | BOTTOM);
    }

    private static void checkAnchor(int anchor, int verticalAllowed) {
        if (anchor == 0) {
            return;
        }
        int horizontal = anchor & (LEFT | HCENTER | RIGHT);
        int vertical = anchor & (TOP | VCENTER | BOTTOM | BASELINE);
        boolean ok = (anchor & ~(LEFT | HCENTER | RIGHT | TOP | VCENTER | BOTTOM | BASELINE)) == 0
                && Integer.bitCount(horizontal) == 1 && Integer.bitCount(vertical) == 1
                && (vertical & verticalAllowed) != 0;
        if (!ok) {
            throw new IllegalArgumentException("anchor " + anchor);
        }
    }
}
