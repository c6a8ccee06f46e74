import java.awt.image.BufferedImage;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;
import javax.microedition.lcdui.game.GameCanvas;
import javax.microedition.lcdui.game.LayerManager;
import javax.microedition.lcdui.game.Sprite;
import javax.microedition.lcdui.game.TiledLayer;
import javax.microedition.midlet.MIDlet;
import javax.microedition.rms.InvalidRecordIDException;
import javax.microedition.rms.RecordStore;
import javax.microedition.rms.RecordStoreException;
import javax.microedition.rms.RecordStoreNotFoundException;
import javax.microedition.rms.RecordStoreNotOpenException;

/**
 * Checks of our MIDP layer against the phone contract the games rely on:
 * frame sequences, transforms, collisions, key latching, layer order, tiles,
 * anchors, the record store. Run: java -cp midp.jar MidpContractTest.java
 */
public final class MidpContractTest {
    private static int failures;

    private static void check(String what, boolean ok) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkEquals(String what, Object expected, Object actual) {
        check(what + ": expected " + expected + ", got " + actual,
                expected == null ? actual == null : expected.equals(actual));
    }

    private static void checkThrows(String what, Class<? extends Throwable> type, Runnable r) {
        try {
            r.run();
            check(what + ": no " + type.getSimpleName(), false);
        } catch (Throwable t) {
            check(what + ": threw " + t + " instead of " + type.getSimpleName(), type.isInstance(t));
        }
    }

    /** A picture of w x h pixels, each of its own colour (or transparent where argb is 0). */
    private static Image picture(int w, int h, int... argb) {
        return Image.createRGBImage(argb, w, h, true);
    }

    private static int[] pixels(Image img) {
        int[] out = new int[img.getWidth() * img.getHeight()];
        img.getRGB(out, 0, img.getWidth(), 0, 0, img.getWidth(), img.getHeight());
        return out;
    }

    public static void main(String[] args) {
        frameSequences();
        transforms();
        referencePixel();
        collisions();
        tiledLayer();
        layerManager();
        anchors();
        keyLatching();
        fonts();
        flushing();
        lifeCycle();
        recordStore();
        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("all MIDP contract checks passed");
    }

    static void frameSequences() {
        // Four frames of 2 x 2 in a 4 x 4 picture: raw frames go row by row.
        int[] strip = new int[16];
        for (int i = 0; i < 16; i++) {
            strip[i] = 0xFF000000 | ((i % 4) / 2 + 2 * (i / 8));
        }
        Sprite s = new Sprite(Image.createRGBImage(strip, 4, 4, true), 2, 2);
        checkEquals("raw frames", 4, s.getRawFrameCount());
        checkEquals("default sequence length", 4, s.getFrameSequenceLength());
        s.setFrame(3);
        s.nextFrame();
        checkEquals("nextFrame wraps to 0", 0, s.getFrame());
        s.prevFrame();
        checkEquals("prevFrame wraps to the end", 3, s.getFrame());
        int[] seq = {2, 0};
        s.setFrameSequence(seq);
        checkEquals("setFrameSequence resets the index", 0, s.getFrame());
        seq[0] = 1;
        checkEquals("the sequence is copied", 2, s.hostRawFrame());
        s.nextFrame();
        s.nextFrame();
        checkEquals("custom sequence wraps", 0, s.getFrame());
        s.setFrameSequence(null);
        checkEquals("null restores the default", 4, s.getFrameSequenceLength());
        final Sprite t = s;
        checkThrows("setFrame past the end", IndexOutOfBoundsException.class, () -> t.setFrame(4));
        checkThrows("setFrame below 0", IndexOutOfBoundsException.class, () -> t.setFrame(-1));
        checkThrows("raw frame out of range", ArrayIndexOutOfBoundsException.class,
                () -> t.setFrameSequence(new int[] {0, 4}));
        checkThrows("empty sequence", IllegalArgumentException.class, () -> t.setFrameSequence(new int[0]));
        checkThrows("frame size not dividing the picture", IllegalArgumentException.class,
                () -> new Sprite(Image.createImage(5, 4), 2, 2));
        // Painting shows the raw frame of the current sequence entry.
        s.setFrameSequence(new int[] {3});
        Image screen = Image.createImage(2, 2);
        s.paint(screen.getGraphics());
        checkEquals("frame 3 painted", 0xFF000003, pixels(screen)[0]);
    }

    static void transforms() {
        int a = 0xFF000001, b = 0xFF000002, c = 0xFF000003, d = 0xFF000004, e = 0xFF000005, f = 0xFF000006;
        Image src = picture(3, 2, a, b, c, d, e, f);
        Object[][] table = {
            {Sprite.TRANS_NONE, 3, new int[] {a, b, c, d, e, f}},
            {Sprite.TRANS_MIRROR, 3, new int[] {c, b, a, f, e, d}},
            {Sprite.TRANS_ROT180, 3, new int[] {f, e, d, c, b, a}},
            {Sprite.TRANS_MIRROR_ROT180, 3, new int[] {d, e, f, a, b, c}},
            {Sprite.TRANS_ROT90, 2, new int[] {d, a, e, b, f, c}},
            {Sprite.TRANS_ROT270, 2, new int[] {c, f, b, e, a, d}},
            {Sprite.TRANS_MIRROR_ROT90, 2, new int[] {f, c, e, b, d, a}},
            {Sprite.TRANS_MIRROR_ROT270, 2, new int[] {a, d, b, e, c, f}},
        };
        for (Object[] row : table) {
            int t = (Integer) row[0];
            int w = (Integer) row[1];
            int[] want = (int[]) row[2];
            Image made = Image.createImage(src, 0, 0, 3, 2, t);
            checkEquals("createImage transform " + t + " width", w, made.getWidth());
            checkEquals("createImage transform " + t, java.util.Arrays.toString(want),
                    java.util.Arrays.toString(pixels(made)));
            Image screen = Image.createImage(w, 6 / w);
            screen.getGraphics().drawRegion(src, 0, 0, 3, 2, t, 0, 0, Graphics.TOP | Graphics.LEFT);
            checkEquals("drawRegion transform " + t, java.util.Arrays.toString(want),
                    java.util.Arrays.toString(pixels(screen)));
        }
    }

    static void referencePixel() {
        Sprite s = new Sprite(Image.createImage(4, 6), 4, 6);
        s.setPosition(10, 20);
        s.defineReferencePixel(2, 3);
        checkEquals("defineReferencePixel does not move", 10, s.getX());
        for (int t = 0; t < 8; t++) {
            s.setTransform(t);
            checkEquals("transform " + t + " keeps the reference x", 12, s.getRefPixelX());
            checkEquals("transform " + t + " keeps the reference y", 23, s.getRefPixelY());
            checkEquals("transform " + t + " width", t >= 4 ? 6 : 4, s.getWidth());
        }
        s.setTransform(Sprite.TRANS_ROT90);
        // ROT90 maps the reference pixel (2, 3) of a 4 x 6 frame to (6-1-3, 2) = (2, 2).
        checkEquals("ROT90 x", 10, s.getX());
        checkEquals("ROT90 y", 21, s.getY());
    }

    static void collisions() {
        int o = 0xFF00FF00;
        // 4 x 4 with a see-through top-left 2 x 2 corner.
        int[] px = new int[16];
        for (int i = 0; i < 16; i++) {
            px[i] = (i % 4 < 2 && i / 4 < 2) ? 0 : o;
        }
        Image corner = Image.createRGBImage(px, 4, 4, true);
        Image solid = Image.createRGBImage(new int[] {o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o}, 4, 4, true);
        Object[][] table = {
            // dx, dy, pixel level, both visible, expected
            {4, 0, false, true, false},   // edges only touch
            {3, 0, false, true, true},
            {-3, -3, false, true, true},  // overlaps the see-through corner only
            {-3, -3, true, true, false},
            {-2, 1, true, true, true},
            {0, 0, false, false, false},  // a hidden sprite collides with nothing
        };
        for (Object[] row : table) {
            Sprite a = new Sprite(corner);
            Sprite b = new Sprite(solid);
            a.setPosition(10, 10);
            b.setPosition(10 + (Integer) row[0], 10 + (Integer) row[1]);
            b.setVisible((Boolean) row[3]);
            checkEquals("sprite collision " + java.util.Arrays.toString(row), row[4],
                    a.collidesWith(b, (Boolean) row[2]));
        }
        // A tiled layer collides only through non-empty cells.
        TiledLayer map = new TiledLayer(3, 1, solid, 4, 4);
        map.setCell(2, 0, 1);
        Sprite s = new Sprite(solid);
        s.setPosition(3, 0);
        checkEquals("sprite over empty cells", false, s.collidesWith(map, false));
        s.setPosition(5, 0);
        checkEquals("sprite reaching a filled cell", true, s.collidesWith(map, false));
        checkEquals("sprite reaching a filled cell, pixel level", true, s.collidesWith(map, true));
        map.setVisible(false);
        checkEquals("hidden layer", false, s.collidesWith(map, false));
    }

    static void tiledLayer() {
        int r = 0xFFFF0000, g = 0xFF00FF00;
        Image tiles = picture(2, 1, r, g);
        TiledLayer t = new TiledLayer(2, 1, tiles, 1, 1);
        checkEquals("size", 2, t.getWidth());
        checkEquals("cells start empty", 0, t.getCell(1, 0));
        checkThrows("tile past the set", IndexOutOfBoundsException.class, () -> t.setCell(0, 0, 3));
        checkThrows("cell outside", IndexOutOfBoundsException.class, () -> t.setCell(2, 0, 1));
        checkThrows("animated tile not created", IndexOutOfBoundsException.class, () -> t.setCell(0, 0, -1));
        checkEquals("first animated tile", -1, t.createAnimatedTile(1));
        checkEquals("second animated tile", -2, t.createAnimatedTile(0));
        t.setCell(0, 0, -1);
        t.setCell(1, 0, 2);
        Image screen = Image.createImage(2, 1);
        t.paint(screen.getGraphics());
        checkEquals("animated and static tiles", "[" + r + ", " + g + "]", java.util.Arrays.toString(pixels(screen)));
        t.setAnimatedTile(-1, 2);
        t.paint(screen.getGraphics());
        checkEquals("animated tile switched", g, pixels(screen)[0]);
    }

    static void layerManager() {
        Sprite red = new Sprite(picture(1, 1, 0xFFFF0000));
        Sprite blue = new Sprite(picture(1, 1, 0xFF0000FF));
        Sprite green = new Sprite(picture(1, 1, 0xFF00FF00));
        LayerManager lm = new LayerManager();
        lm.append(red);
        lm.append(blue);
        lm.insert(green, 1);
        checkEquals("order after insert", "red green blue",
                name(lm.getLayerAt(0), red, green, blue) + " " + name(lm.getLayerAt(1), red, green, blue) + " "
                        + name(lm.getLayerAt(2), red, green, blue));
        lm.append(red);
        checkEquals("append moves a present layer to the back", blue, lm.getLayerAt(1));
        checkEquals("size", 3, lm.getSize());
        checkThrows("insert past the end for a present layer", IndexOutOfBoundsException.class,
                () -> lm.insert(red, 3));
        Image screen = Image.createImage(3, 3);
        Graphics g = screen.getGraphics();
        g.translate(1, 1);
        lm.paint(g, 0, 0);
        checkEquals("index 0 is painted last", 0xFF00FF00, pixels(screen)[4]);
        checkEquals("translation restored", 1, g.getTranslateX());
        checkEquals("clip restored", 3, g.getClipWidth());
        lm.remove(green);
        lm.setViewWindow(-1, 0, 1, 1);
        Image small = Image.createImage(2, 2);
        lm.paint(small.getGraphics(), 1, 1);
        checkEquals("view window shifts the layers", 0xFFFFFFFF, pixels(small)[3]);
        lm.setViewWindow(0, 0, 1, 1);
        lm.paint(small.getGraphics(), 1, 1);
        checkEquals("view window at the layer", 0xFF0000FF, pixels(small)[3]);
        checkEquals("outside the view window", 0xFFFFFFFF, pixels(small)[0]);
    }

    private static String name(Object l, Object red, Object green, Object blue) {
        return l == red ? "red" : l == green ? "green" : l == blue ? "blue" : "?";
    }

    static void anchors() {
        final Graphics g = Image.createImage(10, 10).getGraphics();
        final Image img = Image.createImage(4, 2);
        checkThrows("BASELINE for an image", IllegalArgumentException.class,
                () -> g.drawImage(img, 0, 0, Graphics.BASELINE | Graphics.LEFT));
        checkThrows("VCENTER for text", IllegalArgumentException.class,
                () -> g.drawString("x", 0, 0, Graphics.VCENTER | Graphics.LEFT));
        checkThrows("two horizontal anchors", IllegalArgumentException.class,
                () -> g.drawImage(img, 0, 0, Graphics.LEFT | Graphics.RIGHT | Graphics.TOP));
        Image dst = Image.createImage(10, 10);
        Graphics d = dst.getGraphics();
        Image dot = picture(1, 1, 0xFF123456);
        d.drawImage(dot, 5, 5, Graphics.RIGHT | Graphics.BOTTOM);
        checkEquals("RIGHT|BOTTOM puts the image left of and above the point", 0xFF123456, pixels(dst)[4 * 10 + 4]);
        d.setColor(0x00FF00);
        d.fillRect(0, 0, 0, 5);
        checkEquals("fillRect of width 0 draws nothing", 0xFFFFFFFF, pixels(dst)[0]);
        d.drawRect(7, 7, 2, 2);
        checkEquals("drawRect covers w+1 pixels", 0xFF00FF00, pixels(dst)[9 * 10 + 9]);
    }

    interface StoreStep {
        void run() throws Exception;
    }

    private static void checkStoreThrows(String what, Class<? extends Throwable> type, StoreStep r) {
        try {
            r.run();
            check(what + ": no " + type.getSimpleName(), false);
        } catch (Throwable t) {
            check(what + ": threw " + t + " instead of " + type.getSimpleName(), type.isInstance(t));
        }
    }

    /**
     * The stores live in files of the folder the runner names, so what a game
     * wrote comes back once the store is closed and opened again (the next
     * play of the preview); a damaged file is an exception, never a crash.
     */
    static void recordStore() {
        java.nio.file.Path folder = null;
        java.nio.file.Path other = null;
        try {
            folder = java.nio.file.Files.createTempDirectory("karvento-rms");
            System.setProperty(RecordStore.FOLDER_PROPERTY, folder.toString());
            final String name = "\u0440\u0435\u043a\u043e\u0440\u0434/best"; // not a file name as it is
            checkStoreThrows("missing store without create", RecordStoreNotFoundException.class,
                    () -> RecordStore.openRecordStore(name, false));

            RecordStore first = RecordStore.openRecordStore(name, true);
            RecordStore again = RecordStore.openRecordStore(name, false);
            check("one store per name while open", first == again);
            int id = first.addRecord(new byte[] {9, 1, 2, 3}, 1, 3);
            checkEquals("first record number", 1, id);
            first.setRecord(id, new byte[] {4, 5}, 0, 2);
            checkEquals("an empty record", null, first.getRecord(first.addRecord(null, 0, 0)));
            first.closeRecordStore();
            checkEquals("still open once more", 2, again.getNumRecords());
            again.closeRecordStore();
            checkStoreThrows("closed store", RecordStoreNotOpenException.class, () -> again.getNumRecords());

            RecordStore reopened = RecordStore.openRecordStore(name, false);
            checkEquals("record kept in the file", "[4, 5]", java.util.Arrays.toString(reopened.getRecord(id)));
            checkEquals("numbering goes on", 3, reopened.getNextRecordID());
            checkStoreThrows("deleted record", InvalidRecordIDException.class, () -> {
                reopened.deleteRecord(id);
                reopened.getRecord(id);
            });
            checkStoreThrows("delete while open", RecordStoreException.class, () -> RecordStore.deleteRecordStore(name));
            reopened.closeRecordStore();
            checkEquals("listed", "[" + name + "]", java.util.Arrays.toString(RecordStore.listRecordStores()));

            // The kept preview JVM plays one project's game after another: a
            // store the first left open is neither found nor written in the second's folder.
            RecordStore left = RecordStore.openRecordStore(name, false);
            other = java.nio.file.Files.createTempDirectory("karvento-rms-other");
            System.setProperty(RecordStore.FOLDER_PROPERTY, other.toString());
            checkStoreThrows("another folder's store", RecordStoreNotFoundException.class,
                    () -> RecordStore.openRecordStore(name, false));
            RecordStore second = RecordStore.openRecordStore(name, true);
            check("a store per folder", second != left);
            second.addRecord(new byte[] {7}, 0, 1);
            left.addRecord(new byte[] {8}, 0, 1);
            second.closeRecordStore();
            checkEquals("second folder's records", 1, recordsIn(name));
            System.setProperty(RecordStore.FOLDER_PROPERTY, folder.toString());
            left.closeRecordStore();
            checkEquals("first folder's records", 2, recordsIn(name));

            try (java.util.stream.Stream<java.nio.file.Path> files = java.nio.file.Files.list(folder)) {
                for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) files::iterator) {
                    java.nio.file.Files.write(p, new byte[] {1, 2});
                }
            }
            checkStoreThrows("damaged file", RecordStoreException.class, () -> RecordStore.openRecordStore(name, true));
            RecordStore.deleteRecordStore(name);
            checkEquals("deleted store", null, RecordStore.listRecordStores());
        } catch (Exception e) {
            check("record store: " + e, false);
        } finally {
            System.clearProperty(RecordStore.FOLDER_PROPERTY);
            removeFolder(folder);
            removeFolder(other);
        }
    }

    private static int recordsIn(String name) throws RecordStoreException {
        RecordStore store = RecordStore.openRecordStore(name, false);
        try {
            return store.getNumRecords();
        } finally {
            store.closeRecordStore();
        }
    }

    private static void removeFolder(java.nio.file.Path folder) {
        if (folder == null) {
            return;
        }
        try (java.util.stream.Stream<java.nio.file.Path> files = java.nio.file.Files.list(folder)) {
            for (java.nio.file.Path p : (Iterable<java.nio.file.Path>) files::iterator) {
                java.nio.file.Files.delete(p);
            }
            java.nio.file.Files.delete(folder);
        } catch (java.io.IOException e) {
            check("temporary folder removed: " + e, false);
        }
    }

    static final class Pad extends GameCanvas {
        Pad() {
            super(true);
        }
    }

    static final class Host extends MIDlet {
        protected void startApp() {
        }

        protected void pauseApp() {
        }

        protected void destroyApp(boolean unconditional) {
        }
    }

    /** The preview's pause is the phone's: pauseApp once, and startApp again on resuming. */
    static void lifeCycle() {
        final StringBuilder calls = new StringBuilder();
        MIDlet game = new MIDlet() {
            protected void startApp() {
                calls.append("start ");
            }

            protected void pauseApp() {
                calls.append("pause ");
            }

            protected void destroyApp(boolean unconditional) {
                calls.append("destroy ");
            }
        };
        try {
            game.hostPause();
            game.hostStart();
            game.hostPause();
            game.hostPause();
            check("paused", game.hostIsPaused());
            game.hostStart();
            check("active again", !game.hostIsPaused());
            game.hostDestroy();
            game.hostPause();
        } catch (Exception e) {
            check("life cycle: " + e, false);
        }
        checkEquals("life cycle calls", "start pause start destroy ", calls.toString());
    }

    static void flushing() {
        final BufferedImage[] last = new BufferedImage[1];
        Display.hostSetFrameSink(f -> last[0] = f);
        Pad pad = new Pad();
        Graphics g = pad.hostBuffer().getGraphics();
        g.setColor(0xFF0000);
        g.fillRect(0, 0, 4, 4);
        pad.flushGraphics();
        checkEquals("not shown: nothing reaches the screen", null, last[0]);
        Display.getDisplay(new Host()).setCurrent(pad);
        pad.flushGraphics();
        checkEquals("flushed buffer on the screen", 0xFFFF0000, last[0].getRGB(3, 3));
        g.setColor(0x0000FF);
        g.fillRect(0, 0, 4, 4);
        pad.flushGraphics(0, 0, 2, 2);
        checkEquals("flushed region", 0xFF0000FF, last[0].getRGB(1, 1));
        checkEquals("outside the flushed region the screen keeps its picture", 0xFFFF0000, last[0].getRGB(3, 3));
        Display.hostSetFrameSink(null);
    }

    /** "Конец игры" is asked for as large and bold: a phone of 240 px draws it about twice the medium height, in bold. */
    static void fonts() {
        Display.hostSetScreenSize(240, 320);
        String text = "\u041a\u043e\u043d\u0435\u0446 \u0438\u0433\u0440\u044b";
        javax.microedition.lcdui.Font medium = javax.microedition.lcdui.Font.getDefaultFont();
        javax.microedition.lcdui.Font large = javax.microedition.lcdui.Font.getFont(
                javax.microedition.lcdui.Font.FACE_SYSTEM, javax.microedition.lcdui.Font.STYLE_BOLD,
                javax.microedition.lcdui.Font.SIZE_LARGE);
        javax.microedition.lcdui.Font largePlain = javax.microedition.lcdui.Font.getFont(
                javax.microedition.lcdui.Font.FACE_SYSTEM, javax.microedition.lcdui.Font.STYLE_PLAIN,
                javax.microedition.lcdui.Font.SIZE_LARGE);
        check("large font height " + large.getHeight() + " is not well above medium " + medium.getHeight(),
                large.getHeight() * 2 >= medium.getHeight() * 3);
        check("bold is no wider than plain", large.stringWidth(text) > largePlain.stringWidth(text));
        // Drawn, the bold text covers more pixels than the plain one of the same size.
        check("bold text is not drawn heavier than plain", inkOf(large, text) > inkOf(largePlain, text) * 11 / 10);
        check("large bold text does not fit a 240 px screen", large.stringWidth(text) < 240);
        Display.hostSetScreenSize(128, 128);
        javax.microedition.lcdui.Font small = javax.microedition.lcdui.Font.getFont(
                javax.microedition.lcdui.Font.FACE_SYSTEM, javax.microedition.lcdui.Font.STYLE_BOLD,
                javax.microedition.lcdui.Font.SIZE_LARGE);
        check("large bold text does not fit a 128 px screen", small.stringWidth(text) < 128);
        Display.hostSetScreenSize(240, 320);
    }

    private static int inkOf(javax.microedition.lcdui.Font font, String text) {
        Image img = Image.createImage(240, 60);
        Graphics g = img.getGraphics();
        g.setFont(font);
        g.setColor(0);
        g.drawString(text, 0, 0, Graphics.TOP | Graphics.LEFT);
        int ink = 0;
        for (int p : pixels(img)) {
            ink += 255 - (p & 0xFF);
        }
        return ink;
    }

    static void keyLatching() {
        Pad pad = new Pad();
        pad.hostKeyPressed(Canvas.KEY_NUM4);
        checkEquals("not shown: nothing", 0, pad.getKeyStates());
        Display.getDisplay(new Host()).setCurrent(pad);
        pad.hostKeyPressed(Canvas.KEY_NUM4);
        pad.hostKeyReleased(Canvas.KEY_NUM4);
        checkEquals("a tap between two calls is reported", GameCanvas.LEFT_PRESSED, pad.getKeyStates());
        checkEquals("and only once", 0, pad.getKeyStates());
        pad.hostKeyPressed(-4);
        checkEquals("held", GameCanvas.RIGHT_PRESSED, pad.getKeyStates());
        checkEquals("still held", GameCanvas.RIGHT_PRESSED, pad.getKeyStates());
        pad.hostKeyPressed(Canvas.KEY_NUM5);
        checkEquals("two keys", GameCanvas.RIGHT_PRESSED | GameCanvas.FIRE_PRESSED, pad.getKeyStates());
        checkEquals("soft keys have no game action", 0, pad.getGameAction(-6));
        checkEquals("game action of a key code of an action", Canvas.UP, pad.getGameAction(pad.getKeyCode(Canvas.UP)));
    }
}
