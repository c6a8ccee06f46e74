// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui.game;

public class Sprite extends Layer {
    public static final int TRANS_NONE = 0;
    public static final int TRANS_MIRROR_ROT180 = 1;
    public static final int TRANS_MIRROR = 2;
    public static final int TRANS_ROT180 = 3;
    public static final int TRANS_MIRROR_ROT270 = 4;
    public static final int TRANS_ROT90 = 5;
    public static final int TRANS_ROT270 = 6;
    public static final int TRANS_MIRROR_ROT90 = 7;
    public Sprite(javax.microedition.lcdui.Image image) {
    }
    public Sprite(javax.microedition.lcdui.Image image, int frameWidth, int frameHeight) {
    }
    public Sprite(Sprite s) {
    }
    public final boolean collidesWith(javax.microedition.lcdui.Image image, int x, int y, boolean pixelLevel) {
        return false;
    }
    public final boolean collidesWith(Sprite s, boolean pixelLevel) {
        return false;
    }
    public final boolean collidesWith(TiledLayer t, boolean pixelLevel) {
        return false;
    }
    public void defineCollisionRectangle(int x, int y, int width, int height) {
    }
    public void defineReferencePixel(int x, int y) {
    }
    public final int getFrame() {
        return 0;
    }
    public int getFrameSequenceLength() {
        return 0;
    }
    public int getRawFrameCount() {
        return 0;
    }
    public int getRefPixelX() {
        return 0;
    }
    public int getRefPixelY() {
        return 0;
    }
    public void nextFrame() {
    }
    public final void paint(javax.microedition.lcdui.Graphics g) {
    }
    public void prevFrame() {
    }
    public void setFrame(int sequenceIndex) {
    }
    public void setFrameSequence(int[] sequence) {
    }
    public void setImage(javax.microedition.lcdui.Image img, int frameWidth, int frameHeight) {
    }
    public void setRefPixelPosition(int x, int y) {
    }
    public void setTransform(int transform) {
    }
}
