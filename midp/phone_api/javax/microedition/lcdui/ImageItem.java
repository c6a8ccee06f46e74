// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui;

public class ImageItem extends Item {
    public ImageItem(String label, Image img, int layout, String altText) {
    }
    public ImageItem(String label, Image image, int layout, String altText, int appearanceMode) {
    }
    public String getAltText() {
        return null;
    }
    public int getAppearanceMode() {
        return 0;
    }
    public Image getImage() {
        return null;
    }
    public void setAltText(String text) {
    }
    public void setImage(Image img) {
    }
}
