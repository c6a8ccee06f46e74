package javax.microedition.lcdui;

import java.awt.image.BufferedImage;
import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;
import javax.imageio.ImageIO;

/** Picture in ARGB pixels; mutable images are opaque and can be drawn on. */
public class Image {
    private final BufferedImage pixels;
    private final boolean mutable;

    Image(BufferedImage pixels, boolean mutable) {
        this.pixels = pixels;
        this.mutable = mutable;
    }

    public static Image createImage(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw new IllegalArgumentException("image size " + width + "x" + height);
        }
        BufferedImage b = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        java.util.Arrays.fill(((java.awt.image.DataBufferInt) b.getRaster().getDataBuffer()).getData(), 0xFFFFFFFF);
        return new Image(b, true);
    }

    public static Image createImage(String name) throws IOException {
        if (name == null) {
            throw new NullPointerException();
        }
        // Names without a leading slash are served from the root as well, as games expect.
        String path = name.startsWith("/") ? name.substring(1) : name;
        InputStream in = null;
        ClassLoader context = Thread.currentThread().getContextClassLoader();
        if (context != null) {
            in = context.getResourceAsStream(path);
        }
        if (in == null) {
            in = Image.class.getClassLoader().getResourceAsStream(path);
        }
        if (in == null) {
            throw new IOException("resource not found: " + name);
        }
        try {
            return decode(in);
        } finally {
            in.close();
        }
    }

    public static Image createImage(InputStream stream) throws IOException {
        if (stream == null) {
            throw new NullPointerException();
        }
        return decode(stream);
    }

    public static Image createImage(byte[] data, int offset, int length) {
        if (data == null) {
            throw new NullPointerException();
        }
        if (offset < 0 || length < 0 || offset + length > data.length) {
            throw new ArrayIndexOutOfBoundsException("offset " + offset + " length " + length);
        }
        try {
            return decode(new ByteArrayInputStream(data, offset, length));
        } catch (IOException e) {
            throw new IllegalArgumentException(e.getMessage());
        }
    }

    public static Image createImage(Image source) {
        if (source == null) {
            throw new NullPointerException();
        }
        if (!source.mutable) {
            return source;
        }
        return new Image(copy(source.pixels), false);
    }

    public static Image createImage(Image image, int x, int y, int width, int height, int transform) {
        if (image == null) {
            throw new NullPointerException();
        }
        if (width <= 0 || height <= 0 || x < 0 || y < 0
                || x + width > image.getWidth() || y + height > image.getHeight()) {
            throw new IllegalArgumentException("region outside the image");
        }
        checkTransform(transform);
        return new Image(transformRegion(image.pixels, x, y, width, height, transform), false);
    }

    public static Image createRGBImage(int[] rgb, int width, int height, boolean processAlpha) {
        if (rgb == null) {
            throw new NullPointerException();
        }
        if (width <= 0 || height <= 0) {
            throw new IllegalArgumentException("image size " + width + "x" + height);
        }
        if (rgb.length < width * height) {
            throw new ArrayIndexOutOfBoundsException("rgb array too short");
        }
        BufferedImage b = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        for (int j = 0; j < height; j++) {
            for (int i = 0; i < width; i++) {
                int p = rgb[j * width + i];
                b.setRGB(i, j, processAlpha ? p : (p | 0xFF000000));
            }
        }
        return new Image(b, false);
    }

    public Graphics getGraphics() {
        if (!mutable) {
            throw new IllegalStateException("immutable image");
        }
        return new Graphics(pixels);
    }

    public int getWidth() {
        return pixels.getWidth();
    }

    public int getHeight() {
        return pixels.getHeight();
    }

    public boolean isMutable() {
        return mutable;
    }

    public void getRGB(int[] rgbData, int offset, int scanlength, int x, int y, int width, int height) {
        if (rgbData == null) {
            throw new NullPointerException();
        }
        if (x < 0 || y < 0 || x + width > getWidth() || y + height > getHeight()
                || Math.abs(scanlength) < width) {
            throw new IllegalArgumentException("region outside the image");
        }
        for (int j = 0; j < height; j++) {
            for (int i = 0; i < width; i++) {
                int at = offset + j * scanlength + i;
                if (at < 0 || at >= rgbData.length) {
                    throw new ArrayIndexOutOfBoundsException(at);
                }
                rgbData[at] = pixels.getRGB(x + i, y + j);
            }
        }
    }

    /** Host side: the pixels behind this image (not a copy). */
    public BufferedImage hostPixels() {
        return pixels;
    }

    static void checkTransform(int transform) {
        if (transform < 0 || transform > 7) {
            throw new IllegalArgumentException("transform " + transform);
        }
    }

    /**
     * Copies a region through a transform: bit 2 mirrors across, bit 1 flips
     * down, bit 4 swaps the axes after the flips.
     */
    static BufferedImage transformRegion(BufferedImage src, int x, int y, int w, int h, int t) {
        boolean swap = (t & 4) != 0;
        BufferedImage out = new BufferedImage(swap ? h : w, swap ? w : h, BufferedImage.TYPE_INT_ARGB);
        for (int sy = 0; sy < h; sy++) {
            for (int sx = 0; sx < w; sx++) {
                int fx = (t & 2) != 0 ? w - 1 - sx : sx;
                int fy = (t & 1) != 0 ? h - 1 - sy : sy;
                int p = src.getRGB(x + sx, y + sy);
                if (swap) {
                    out.setRGB(fy, fx, p);
                } else {
                    out.setRGB(fx, fy, p);
                }
            }
        }
        return out;
    }

    private static Image decode(InputStream in) throws IOException {
        BufferedImage read = ImageIO.read(in);
        if (read == null) {
            throw new IOException("the data is not a picture");
        }
        return new Image(copy(read), false);
    }

    private static BufferedImage copy(BufferedImage from) {
        BufferedImage b = new BufferedImage(from.getWidth(), from.getHeight(), BufferedImage.TYPE_INT_ARGB);
        java.awt.Graphics2D g = b.createGraphics();
        g.setComposite(java.awt.AlphaComposite.Src);
        g.drawImage(from, 0, 0, null);
        g.dispose();
        return b;
    }
}
