// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui.game;

public class LayerManager {
    public LayerManager() {
    }
    public void append(Layer l) {
    }
    public Layer getLayerAt(int index) {
        return null;
    }
    public int getSize() {
        return 0;
    }
    public void insert(Layer l, int index) {
    }
    public void paint(javax.microedition.lcdui.Graphics g, int x, int y) {
    }
    public void remove(Layer l) {
    }
    public void setViewWindow(int x, int y, int width, int height) {
    }
}
