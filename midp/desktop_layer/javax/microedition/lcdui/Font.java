package javax.microedition.lcdui;

import java.awt.image.BufferedImage;

/**
 * Phone font backed by an AWT font with fixed pixel sizes, so that text metrics
 * and rendered frames are the same on every run.
 */
public final class Font {
    public static final int FACE_SYSTEM = 0;
    public static final int FACE_MONOSPACE = 32;
    public static final int FACE_PROPORTIONAL = 64;
    public static final int STYLE_PLAIN = 0;
    public static final int STYLE_BOLD = 1;
    public static final int STYLE_ITALIC = 2;
    public static final int STYLE_UNDERLINED = 4;
    public static final int SIZE_SMALL = 8;
    public static final int SIZE_MEDIUM = 0;
    public static final int SIZE_LARGE = 16;
    public static final int FONT_STATIC_TEXT = 0;
    public static final int FONT_INPUT_TEXT = 1;

    private static final java.awt.Graphics2D MEASURE =
            new BufferedImage(1, 1, BufferedImage.TYPE_INT_ARGB).createGraphics();
    // Created after MEASURE, which the constructor needs.
    private static final Font DEFAULT = new Font(FACE_SYSTEM, STYLE_PLAIN, SIZE_MEDIUM);

    private final int face;
    private final int style;
    private final int size;
    private final java.awt.Font awtFont;
    private final java.awt.FontMetrics metrics;

    private Font(int face, int style, int size) {
        this.face = face;
        this.style = style;
        this.size = size;
        String family = face == FACE_MONOSPACE ? java.awt.Font.MONOSPACED : java.awt.Font.SANS_SERIF;
        int awtStyle = ((style & STYLE_BOLD) != 0 ? java.awt.Font.BOLD : 0)
                | ((style & STYLE_ITALIC) != 0 ? java.awt.Font.ITALIC : 0);
        int pixels = size == SIZE_SMALL ? 10 : size == SIZE_LARGE ? largePixels() : 12;
        this.awtFont = new java.awt.Font(family, awtStyle, pixels);
        synchronized (MEASURE) {
            this.metrics = MEASURE.getFontMetrics(awtFont);
        }
    }

    /**
     * Phones draw their large font at about a tenth of the screen's width
     * (22 px on 240 px), so a "Конец игры" asked for as large and bold fills
     * the screen there as it does on the handset; the small screens of 128
     * and 176 px have a smaller large font.
     */
    private static int largePixels() {
        int width = Display.hostScreenWidth();
        return width >= 240 ? 22 : width >= 176 ? 18 : 16;
    }

    public static Font getDefaultFont() {
        return DEFAULT;
    }

    public static Font getFont(int face, int style, int size) {
        if (face != FACE_SYSTEM && face != FACE_MONOSPACE && face != FACE_PROPORTIONAL) {
            throw new IllegalArgumentException("face " + face);
        }
        if ((style & ~(STYLE_BOLD | STYLE_ITALIC | STYLE_UNDERLINED)) != 0) {
            throw new IllegalArgumentException("style " + style);
        }
        if (size != SIZE_SMALL && size != SIZE_MEDIUM && size != SIZE_LARGE) {
            throw new IllegalArgumentException("size " + size);
        }
        if (face == FACE_SYSTEM && style == STYLE_PLAIN && size == SIZE_MEDIUM) {
            return DEFAULT;
        }
        return new Font(face, style, size);
    }

    public static Font getFont(int fontSpecifier) {
        if (fontSpecifier != FONT_STATIC_TEXT && fontSpecifier != FONT_INPUT_TEXT) {
            throw new IllegalArgumentException("font specifier " + fontSpecifier);
        }
        return DEFAULT;
    }

    public int getFace() {
        return face;
    }

    public int getStyle() {
        return style;
    }

    public int getSize() {
        return size;
    }

    public boolean isPlain() {
        return style == STYLE_PLAIN;
    }

    public boolean isBold() {
        return (style & STYLE_BOLD) != 0;
    }

    public boolean isItalic() {
        return (style & STYLE_ITALIC) != 0;
    }

    public boolean isUnderlined() {
        return (style & STYLE_UNDERLINED) != 0;
    }

    public int getHeight() {
        return metrics.getAscent() + metrics.getDescent() + metrics.getLeading();
    }

    public int getBaselinePosition() {
        return metrics.getAscent();
    }

    public int charWidth(char ch) {
        return metrics.charWidth(ch);
    }

    public int charsWidth(char[] ch, int offset, int length) {
        return metrics.charsWidth(ch, offset, length);
    }

    public int stringWidth(String s) {
        if (s == null) {
            throw new NullPointerException();
        }
        return metrics.stringWidth(s);
    }

    public int substringWidth(String s, int offset, int len) {
        return stringWidth(s.substring(offset, offset + len));
    }

    java.awt.Font awtFont() {
        return awtFont;
    }
}
