package javax.microedition.lcdui;

/** High-level screens; only Alert exists here. */
public abstract class Screen extends Displayable {
    Screen() {
    }
}
