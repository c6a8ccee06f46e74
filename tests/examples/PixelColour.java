import java.awt.image.BufferedImage;
import java.io.File;
import javax.imageio.ImageIO;

/** Prints the colour of one pixel of a PNG as RRGGBB: java PixelColour.java FILE X Y */
public class PixelColour {
    public static void main(String[] args) throws Exception {
        BufferedImage img = ImageIO.read(new File(args[0]));
        int rgb = img.getRGB(Integer.parseInt(args[1]), Integer.parseInt(args[2])) & 0xFFFFFF;
        System.out.println(String.format("%06X", rgb));
    }
}
