import java.awt.Color;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import karvento.runner.KeysLine;
import karvento.runner.PauseSign;

/**
 * What the preview window shows beside the game: the sign over a paused
 * game, and the key line under the screen, whole at every width the screen
 * is shown at. Run: java -Djava.awt.headless=true -cp midp.jar PreviewSignsTest.java
 */
public final class PreviewSignsTest {
    private static final String KEYS = "Стрелки, 2 4 6 8 — движение · 5, Enter — выбор · F1, F2 — софт-клавиши"
            + " · 0–9 * # — цифры · P — пауза · R — заново · Esc — выход из игры";
    private static final String PAUSED_KEYS = "Пауза. P — продолжить, R — начать заново.";
    private static int failures;

    private static void check(String what, boolean ok) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static boolean light(int rgb) {
        Color c = new Color(rgb);
        return c.getRed() > 160 && c.getGreen() > 160 && c.getBlue() > 160;
    }

    /** Over a green frame: the band darkens the middle, the text shows inside it and reaches no edge. */
    private static void pauseSign(int width, int height) {
        String at = width + "x" + height + ": ";
        BufferedImage frame = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        Graphics2D g = frame.createGraphics();
        g.setColor(new Color(0, 200, 0));
        g.fillRect(0, 0, width, height);
        PauseSign.paint(g, width, height);
        g.dispose();
        int[] band = PauseSign.band(width, height);
        check(at + "the band lies inside the picture", band[1] >= 0 && band[1] + band[3] <= height && band[3] > 0);
        check(at + "the game shows above the band", frame.getRGB(width / 2, 0) == new Color(0, 200, 0).getRGB());
        check(at + "the game shows below the band", frame.getRGB(width / 2, height - 1) == new Color(0, 200, 0).getRGB());
        check(at + "the band darkens the frame", new Color(frame.getRGB(1, band[1] + 1)).getGreen() < 100);
        int lightPixels = 0;
        boolean touchesEdge = false;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                if (!light(frame.getRGB(x, y))) {
                    continue;
                }
                lightPixels++;
                if (y < band[1] || y >= band[1] + band[3] || x < 2 || x >= width - 2) {
                    touchesEdge = true;
                }
            }
        }
        check(at + "the sign's words show", lightPixels > 30);
        check(at + "the sign's words stay inside the band and off the edges", !touchesEdge);
    }

    /** Laid out at the width asked for, every line of both texts is inside the line's height. */
    private static void keysLine(int width) throws Exception {
        KeysLine line = new KeysLine(KEYS, PAUSED_KEYS);
        line.setWrapWidth(width);
        java.awt.Dimension size = line.getPreferredSize();
        check(width + ": the line is as wide as the screen", size.width == width);
        line.setSize(size);
        for (String text : new String[] {KEYS, PAUSED_KEYS}) {
            line.setText(text);
            line.setSize(line.getPreferredSize());
            check(width + ": the height stays when the text changes", line.getHeight() == size.height);
            check(width + ": «" + text.substring(0, 10) + "…» ends at " + line.textBottom() + ", inside "
                    + line.getHeight(), line.textBottom() <= line.getHeight());
        }
    }

    public static void main(String[] args) throws Exception {
        // A 96 x 65 screen at x1 (the smallest phones), the common sizes at x1, one at x2.
        int[][] screens = {{96, 65}, {128, 160}, {176, 208}, {240, 320}, {480, 640}};
        for (int[] s : screens) {
            pauseSign(s[0], s[1]);
            keysLine(s[0]);
        }
        if (failures > 0) {
            System.out.println(failures + " failure(s)");
            System.exit(1);
        }
        System.out.println("all passed");
    }
}
