package karvento.runner;

import java.awt.AlphaComposite;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;

/**
 * The sign over a paused game's picture: a dark band across the middle with
 * "ПАУЗА" and the key that resumes. The game's last frame stays visible
 * around it, so the player sees where the game stopped.
 */
public final class PauseSign {
    static final String TITLE = "ПАУЗА";
    static final String HINT = "P — продолжить";

    private PauseSign() {
    }

    /** The band's rectangle {x, y, width, height} over a picture of width x height. */
    public static int[] band(int width, int height) {
        int h = Math.max(24, Math.min(height / 4, 80));
        h = Math.min(h, height);
        return new int[] {0, (height - h) / 2, width, h};
    }

    /** Paints the sign over a picture of width x height drawn at (0, 0). */
    public static void paint(Graphics2D g, int width, int height) {
        Graphics2D s = (Graphics2D) g.create();
        try {
            s.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
            int[] b = band(width, height);
            s.setComposite(AlphaComposite.getInstance(AlphaComposite.SRC_OVER, 0.7f));
            s.setColor(Color.BLACK);
            s.fillRect(b[0], b[1], b[2], b[3]);
            s.setComposite(AlphaComposite.SrcOver);
            s.setColor(Color.WHITE);
            // The title takes about half the band, the hint a quarter; both
            // shrink until they fit the width (a 96-pixel screen at x1 too).
            Font title = fitting(s, new Font(Font.SANS_SERIF, Font.BOLD, Math.max(8, b[3] / 2)), TITLE, width - 8);
            Font hint = fitting(s, new Font(Font.SANS_SERIF, Font.PLAIN, Math.max(7, b[3] / 4)), HINT, width - 8);
            FontMetrics tm = s.getFontMetrics(title);
            FontMetrics hm = s.getFontMetrics(hint);
            int textHeight = tm.getAscent() + tm.getDescent() + hm.getAscent() + hm.getDescent();
            int top = b[1] + Math.max(0, (b[3] - textHeight) / 2);
            s.setFont(title);
            s.drawString(TITLE, (width - tm.stringWidth(TITLE)) / 2, top + tm.getAscent());
            s.setFont(hint);
            s.drawString(HINT, (width - hm.stringWidth(HINT)) / 2, top + tm.getAscent() + tm.getDescent() + hm.getAscent());
        } finally {
            s.dispose();
        }
    }

    private static Font fitting(Graphics2D g, Font font, String text, int width) {
        Font f = font;
        while (f.getSize() > 6 && g.getFontMetrics(f).stringWidth(text) > width) {
            f = f.deriveFont((float) (f.getSize() - 1));
        }
        return f;
    }
}
