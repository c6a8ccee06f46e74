import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

/**
 * Helpers of the game tests.
 *
 *   assemble TEMPLATE K EVENTS OUT  - make the level class of level K from the
 *       level template the way the converter does, with the event lines of
 *       EVENTS (condition objects, action objects, condition, action; separated
 *       by tabs, objects by blanks, "-" for none; '#' starts a comment line)
 *   pictures DIR                     - write the test pictures
 *   pixels EXPECT                    - check the lines "pixel FILE X Y RRGGBB" of EXPECT
 *       against the screenshots (paths relative to the current folder),
 *       "pixel-in FILE X Y W H RRGGBB": some pixel of that box has the colour, and
 *       "pixel-none FILE X Y W H RRGGBB": no pixel of that box has it,
 *       "pixel-same FILE OTHER X Y W H": the box is the same in both pictures
 *
 * Files are handled byte for byte (Latin-1), so Windows-1251 text stays as it is.
 */
public final class GameTestTool {
    public static void main(String[] args) throws IOException {
        switch (args[0]) {
            case "assemble":
                assemble(new File(args[1]), Integer.parseInt(args[2]), new File(args[3]), new File(args[4]));
                break;
            case "pictures":
                pictures(new File(args[1]));
                break;
            case "pixels":
                System.exit(checkPixels(new File(args[1])) ? 0 : 1);
                break;
            default:
                throw new IllegalArgumentException(args[0]);
        }
    }

    // Text drawn twice the same way lights the same pixels, whatever the font.
    static boolean sameBox(String[] f) throws IOException {
        BufferedImage one = ImageIO.read(new File(f[1]));
        BufferedImage other = ImageIO.read(new File(f[2]));
        if (one == null || other == null) {
            System.out.println("FAIL: no picture " + (one == null ? f[1] : f[2]));
            return false;
        }
        int x0 = Integer.parseInt(f[3]), y0 = Integer.parseInt(f[4]);
        int w = Integer.parseInt(f[5]), h = Integer.parseInt(f[6]);
        for (int y = y0; y < y0 + h; y++) {
            for (int x = x0; x < x0 + w; x++) {
                if (one.getRGB(x, y) != other.getRGB(x, y)) {
                    System.out.println("FAIL: " + f[1] + " and " + f[2] + " differ at (" + x + "," + y + ")");
                    return false;
                }
            }
        }
        return true;
    }

    static boolean checkPixels(File expect) throws IOException {
        boolean ok = true;
        for (String line : Files.readAllLines(expect.toPath(), StandardCharsets.UTF_8)) {
            String[] f = line.trim().split(" +");
            if (f.length == 7 && f[0].equals("pixel-same")) {
                ok &= sameBox(f);
                continue;
            }
            boolean none = f.length == 7 && f[0].equals("pixel-none");
            boolean inBox = none || (f.length == 7 && f[0].equals("pixel-in"));
            if (!inBox && (f.length != 5 || !f[0].equals("pixel"))) {
                continue;
            }
            BufferedImage img = ImageIO.read(new File(f[1]));
            if (img == null) {
                System.out.println("FAIL: no picture " + f[1]);
                ok = false;
                continue;
            }
            if (inBox) {
                // Text: which pixels a font lights is the font's business, that
                // some pixel of the box has the colour is the game's.
                int x0 = Integer.parseInt(f[2]), y0 = Integer.parseInt(f[3]);
                int w = Integer.parseInt(f[4]), h = Integer.parseInt(f[5]);
                boolean found = false;
                for (int y = y0; y < y0 + h && !found; y++) {
                    for (int x = x0; x < x0 + w && !found; x++) {
                        found = String.format("%06X", img.getRGB(x, y) & 0xFFFFFF).equals(f[6]);
                    }
                }
                if (found == none) {
                    System.out.println("FAIL: " + f[1] + (none ? " has " : " has no ") + f[6] + " in " + w + "x" + h
                            + " at (" + x0 + "," + y0 + ")");
                    ok = false;
                }
                continue;
            }
            int p = img.getRGB(Integer.parseInt(f[2]), Integer.parseInt(f[3]));
            String got = String.format("%06X", p & 0xFFFFFF);
            if (!got.equals(f[4])) {
                System.out.println("FAIL: " + f[1] + " at (" + f[2] + "," + f[3] + ") is " + got + ", expected " + f[4]);
                ok = false;
            }
        }
        return ok;
    }

    static void assemble(File template, int k, File events, File out) throws IOException {
        String text = new String(Files.readAllBytes(template.toPath()), StandardCharsets.ISO_8859_1);
        StringBuilder b = new StringBuilder();
        int at = 0;
        while (true) {
            // Skip every character up to and including code 32, then copy the rest of the line.
            while (at < text.length() && text.charAt(at) <= 32) {
                at++;
            }
            if (at >= text.length()) {
                break;
            }
            int end = at;
            while (end < text.length() && text.charAt(end) != '\n' && text.charAt(end) != '\r') {
                end++;
            }
            String line = text.substring(at, end).replace("etap0", "etap" + k).replace("Etap0", "Etap" + k);
            b.append(line).append("\r\n");
            at = end;
        }
        if (events != null && events.isFile()) {
            for (String row : Files.readAllLines(events.toPath(), StandardCharsets.ISO_8859_1)) {
                if (row.trim().isEmpty() || row.startsWith("#")) {
                    continue;
                }
                String[] f = row.split("\t");
                if (f.length != 4) {
                    throw new IOException("event line needs 4 tab-separated fields: " + row);
                }
                List<String> loops = new ArrayList<String>();
                for (String n : objects(f[0])) {
                    loops.add(n);
                }
                for (String n : objects(f[1])) {
                    if (!objects(f[0]).contains(n) && !loops.contains(n)) {
                        loops.add(n);
                    }
                }
                StringBuilder line = new StringBuilder();
                StringBuilder closing = new StringBuilder();
                for (String n : loops) {
                    line.append("for(int kr").append(n).append("=0;kr").append(n).append("<=kol_obj[").append(n)
                            .append("]-1;kr").append(n).append("++){");
                    closing.append("}");
                }
                line.append("if(").append(f[2]).append("){").append(f[3]).append("};").append(closing);
                b.append(line).append("\r\n");
            }
        }
        b.append("}}\r\n");
        Files.write(out.toPath(), b.toString().getBytes(StandardCharsets.ISO_8859_1));
    }

    static List<String> objects(String field) {
        List<String> out = new ArrayList<String>();
        for (String n : field.trim().split(" +")) {
            if (!n.isEmpty() && !n.equals("-")) {
                out.add(n);
            }
        }
        return out;
    }

    static void pictures(File dir) throws IOException {
        dir.mkdirs();
        // wall.png: tile 1 red, tile 2 blue.
        BufferedImage wall = new BufferedImage(32, 16, BufferedImage.TYPE_INT_ARGB);
        fill(wall, 0, 0, 16, 16, 0xFFFF0000);
        fill(wall, 16, 0, 16, 16, 0xFF0000FF);
        ImageIO.write(wall, "png", new File(dir, "wall.png"));
        // hero.png: frame 0 green, frame 1 yellow.
        BufferedImage hero = new BufferedImage(32, 16, BufferedImage.TYPE_INT_ARGB);
        fill(hero, 0, 0, 16, 16, 0xFF00FF00);
        fill(hero, 16, 0, 16, 16, 0xFFFFFF00);
        ImageIO.write(hero, "png", new File(dir, "hero.png"));
        // enemy.png: one magenta frame with a transparent top-left corner.
        BufferedImage enemy = new BufferedImage(16, 16, BufferedImage.TYPE_INT_ARGB);
        fill(enemy, 0, 0, 16, 16, 0xFFFF00FF);
        fill(enemy, 0, 0, 4, 4, 0x00000000);
        ImageIO.write(enemy, "png", new File(dir, "enemy.png"));
        // block.png: two tiles of 32 x 32, grey and black, for maps of big tiles.
        BufferedImage block = new BufferedImage(64, 32, BufferedImage.TYPE_INT_ARGB);
        fill(block, 0, 0, 32, 32, 0xFF808080);
        fill(block, 32, 0, 32, 32, 0xFF000000);
        ImageIO.write(block, "png", new File(dir, "block.png"));
    }

    static void fill(BufferedImage img, int x, int y, int w, int h, int argb) {
        for (int j = y; j < y + h; j++) {
            for (int i = x; i < x + w; i++) {
                img.setRGB(i, j, argb);
            }
        }
    }
}
