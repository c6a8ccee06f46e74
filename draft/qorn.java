// Karvento template version 2
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.midlet.MIDlet;

/**
 * Entry class of the game. The canvas holds the whole game; the levels are
 * found by name (Etap0, Etap1, ...), so this file suits any project.
 */
public class qorn extends MIDlet implements CommandListener {
    private MyGameCanvas canvas;
    private Command exit;

    public qorn() {
    }

    protected void startApp() {
        // The phone may call startApp again after a pause: build the game only once.
        if (canvas == null) {
            canvas = new MyGameCanvas(this);
            exit = new Command("\u0412\u044b\u0445\u043e\u0434", Command.EXIT, 1);
            canvas.addCommand(exit);
            canvas.setCommandListener(this);
        }
        Display.getDisplay(this).setCurrent(canvas);
        canvas.start();
    }

    protected void pauseApp() {
        if (canvas != null) {
            canvas.stop();
        }
    }

    protected void destroyApp(boolean unconditional) {
        if (canvas != null) {
            canvas.stop();
        }
    }

    public void commandAction(Command c, Displayable d) {
        if (c == exit) {
            destroyApp(true);
            notifyDestroyed();
        }
    }
}
