// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.lcdui.game;

public class TiledLayer extends Layer {
    public TiledLayer(int columns, int rows, javax.microedition.lcdui.Image image, int tileWidth, int tileHeight) {
    }
    public int createAnimatedTile(int staticTileIndex) {
        return 0;
    }
    public void fillCells(int col, int row, int numCols, int numRows, int tileIndex) {
    }
    public int getAnimatedTile(int animatedTileIndex) {
        return 0;
    }
    public int getCell(int col, int row) {
        return 0;
    }
    public final int getCellHeight() {
        return 0;
    }
    public final int getCellWidth() {
        return 0;
    }
    public final int getColumns() {
        return 0;
    }
    public final int getRows() {
        return 0;
    }
    public final void paint(javax.microedition.lcdui.Graphics g) {
    }
    public void setAnimatedTile(int animatedTileIndex, int staticTileIndex) {
    }
    public void setCell(int col, int row, int tileIndex) {
    }
    public void setStaticTileSet(javax.microedition.lcdui.Image image, int tileWidth, int tileHeight) {
    }
}
