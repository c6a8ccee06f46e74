package javax.microedition.lcdui.game;

import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;

/**
 * Grid of cells showing tiles of one picture. Static tiles are numbered from 1
 * row by row, 0 is an empty cell and negative numbers are animated tiles.
 * Cells take two bytes each, as on a phone with little memory, until a tile
 * number outside the short range needs four.
 */
public class TiledLayer extends Layer {
    private final int columns;
    private final int rows;
    private short[] cells;
    private int[] wideCells;
    private Image image;
    private int tileWidth;
    private int tileHeight;
    private int tileCount;
    private int[] animated = new int[0];

    public TiledLayer(int columns, int rows, Image image, int tileWidth, int tileHeight) {
        super(0, 0);
        if (image == null) {
            throw new NullPointerException();
        }
        if (columns < 1 || rows < 1) {
            throw new IllegalArgumentException("grid " + columns + "x" + rows);
        }
        this.columns = columns;
        this.rows = rows;
        this.cells = new short[rows * columns];
        useTiles(image, tileWidth, tileHeight);
    }

    private void useTiles(Image img, int tw, int th) {
        if (tw < 1 || th < 1 || img.getWidth() % tw != 0 || img.getHeight() % th != 0) {
            throw new IllegalArgumentException("tile size " + tw + "x" + th + " does not divide the picture");
        }
        image = img;
        tileWidth = tw;
        tileHeight = th;
        tileCount = (img.getWidth() / tw) * (img.getHeight() / th);
        width = columns * tw;
        height = rows * th;
    }

    public void setStaticTileSet(Image image, int tileWidth, int tileHeight) {
        if (image == null) {
            throw new NullPointerException();
        }
        int before = tileCount;
        useTiles(image, tileWidth, tileHeight);
        if (tileCount < before) {
            cells = new short[rows * columns];
            wideCells = null;
            animated = new int[0];
        }
    }

    public int createAnimatedTile(int staticTileIndex) {
        checkStatic(staticTileIndex);
        int[] grown = new int[animated.length + 1];
        System.arraycopy(animated, 0, grown, 0, animated.length);
        grown[animated.length] = staticTileIndex;
        animated = grown;
        return -animated.length;
    }

    public void setAnimatedTile(int animatedTileIndex, int staticTileIndex) {
        checkAnimated(animatedTileIndex);
        checkStatic(staticTileIndex);
        animated[-animatedTileIndex - 1] = staticTileIndex;
    }

    public int getAnimatedTile(int animatedTileIndex) {
        checkAnimated(animatedTileIndex);
        return animated[-animatedTileIndex - 1];
    }

    public void setCell(int col, int row, int tileIndex) {
        checkCell(col, row);
        checkTile(tileIndex);
        store(row * columns + col, tileIndex);
    }

    public int getCell(int col, int row) {
        checkCell(col, row);
        return cellAt(row * columns + col);
    }

    private int cellAt(int at) {
        return wideCells != null ? wideCells[at] : cells[at];
    }

    private void store(int at, int tileIndex) {
        if (wideCells == null && (short) tileIndex != tileIndex) {
            wideCells = new int[cells.length];
            for (int i = 0; i < cells.length; i++) {
                wideCells[i] = cells[i];
            }
            cells = null;
        }
        if (wideCells != null) {
            wideCells[at] = tileIndex;
        } else {
            cells[at] = (short) tileIndex;
        }
    }

    public void fillCells(int col, int row, int numCols, int numRows, int tileIndex) {
        if (numCols < 0 || numRows < 0) {
            throw new IllegalArgumentException("negative count");
        }
        if (col < 0 || row < 0 || col + numCols > columns || row + numRows > rows) {
            throw new IndexOutOfBoundsException("area outside the grid");
        }
        checkTile(tileIndex);
        for (int r = row; r < row + numRows; r++) {
            for (int c = col; c < col + numCols; c++) {
                store(r * columns + c, tileIndex);
            }
        }
    }

    public final int getCellWidth() {
        return tileWidth;
    }

    public final int getCellHeight() {
        return tileHeight;
    }

    public final int getColumns() {
        return columns;
    }

    public final int getRows() {
        return rows;
    }

    public final void paint(Graphics g) {
        if (g == null) {
            throw new NullPointerException();
        }
        if (!visible) {
            return;
        }
        int across = image.getWidth() / tileWidth;
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < columns; c++) {
                int t = staticTileAt(c, r);
                if (t > 0) {
                    g.drawRegion(image, ((t - 1) % across) * tileWidth, ((t - 1) / across) * tileHeight,
                            tileWidth, tileHeight, Sprite.TRANS_NONE, x + c * tileWidth, y + r * tileHeight,
                            Graphics.TOP | Graphics.LEFT);
                }
            }
        }
    }

    /** The static tile a cell shows now, 0 for none. */
    int staticTileAt(int col, int row) {
        int t = cellAt(row * columns + col);
        return t < 0 ? animated[-t - 1] : t;
    }

    /** ARGB of the picture pixel shown at (px, py) inside the layer, 0 where nothing is drawn. */
    int pixelAt(int px, int py) {
        int c = px / tileWidth;
        int r = py / tileHeight;
        int t = staticTileAt(c, r);
        if (t <= 0) {
            return 0;
        }
        int across = image.getWidth() / tileWidth;
        return image.hostPixels().getRGB(((t - 1) % across) * tileWidth + px % tileWidth,
                ((t - 1) / across) * tileHeight + py % tileHeight);
    }

    private void checkCell(int col, int row) {
        if (col < 0 || col >= columns || row < 0 || row >= rows) {
            throw new IndexOutOfBoundsException("cell " + col + "," + row);
        }
    }

    private void checkStatic(int staticTileIndex) {
        if (staticTileIndex < 0 || staticTileIndex > tileCount) {
            throw new IndexOutOfBoundsException("static tile " + staticTileIndex);
        }
    }

    private void checkAnimated(int animatedTileIndex) {
        if (animatedTileIndex >= 0 || -animatedTileIndex > animated.length) {
            throw new IndexOutOfBoundsException("animated tile " + animatedTileIndex);
        }
    }

    private void checkTile(int tileIndex) {
        if (tileIndex > tileCount || tileIndex < -animated.length) {
            throw new IndexOutOfBoundsException("tile " + tileIndex);
        }
    }
}
