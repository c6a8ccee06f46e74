package karvento.runner;

import java.awt.Dimension;
import java.awt.Insets;
import javax.swing.BorderFactory;
import javax.swing.JLabel;
import javax.swing.JTextArea;

/**
 * The line under the preview's screen that lists the keys. It wraps at the
 * width of the screen as shown and asks for the height that the longest of
 * its texts needs at that width, measured when the window lays it out (with
 * the fonts of the real display), so that no line is cut off at x1 and the
 * window does not jump when the text changes.
 */
public final class KeysLine extends JTextArea {
    private static final long serialVersionUID = 1L;
    private final String[] texts;
    private int width;

    /** texts: every text the line may show; the first is shown. */
    public KeysLine(String... texts) {
        this.texts = texts.clone();
        setEditable(false);
        setFocusable(false);
        setLineWrap(true);
        setWrapStyleWord(true);
        setOpaque(false);
        setBorder(BorderFactory.createEmptyBorder(3, 4, 3, 4));
        setFont(new JLabel().getFont().deriveFont(11f));
        setText(texts[0]);
    }

    /** The width of the screen as shown, which the line wraps at. */
    public void setWrapWidth(int width) {
        this.width = width;
        revalidate();
    }

    /** The height the longest text needs at width w (insets included). */
    public int heightAt(int w) {
        JTextArea probe = new JTextArea();
        probe.setLineWrap(true);
        probe.setWrapStyleWord(true);
        probe.setBorder(getBorder());
        probe.setFont(getFont());
        int most = 0;
        for (String t : texts) {
            probe.setText(t);
            probe.setSize(w, Short.MAX_VALUE);
            most = Math.max(most, probe.getPreferredSize().height);
        }
        return most;
    }

    @Override
    public Dimension getPreferredSize() {
        int w = width > 0 ? width : super.getPreferredSize().width;
        // Laid out wider than asked (a window manager's least width), the
        // line wraps at what it got.
        if (getWidth() > w) {
            w = getWidth();
        }
        return new Dimension(w, heightAt(w));
    }

    @Override
    public Dimension getMinimumSize() {
        return getPreferredSize();
    }

    /** The lowest pixel row the shown text reaches, for checks. */
    public int textBottom() throws javax.swing.text.BadLocationException {
        java.awt.geom.Rectangle2D last = modelToView2D(getDocument().getLength());
        Insets in = getInsets();
        return (int) Math.ceil(last.getMaxY()) + in.bottom;
    }
}
