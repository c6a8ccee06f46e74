// Karvento template version 3
import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.midlet.MIDlet;

/**
 * Entry class of the game. The canvas holds the whole game; the levels are
 * found by name (Etap0, Etap1, ...), so this file suits any project. A game
 * with a title screen and menu has the class GameShell, found by name too.
 */
public class qorn extends MIDlet implements CommandListener {
    // The running game, for the shell's own canvas (GameShell), which is made by name.
    static qorn self;
    private MyGameCanvas canvas;
    private Command exit;

    public qorn() {
        self = this;
    }

    protected void startApp() {
        // The phone may call startApp again after a pause: build the game only once.
        if (canvas == null) {
            canvas = makeCanvas();
            // The shell's menu has its own exit, and the right soft key pauses there.
            if (canvas.getClass() == MyGameCanvas.class) {
                exit = new Command("\u0412\u044b\u0445\u043e\u0434", Command.EXIT, 1);
                canvas.addCommand(exit);
                canvas.setCommandListener(this);
            }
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

    private MyGameCanvas makeCanvas() {
        try {
            return (MyGameCanvas) Class.forName("GameShell").newInstance();
        } catch (ClassNotFoundException e) {
            // A game without the shell starts its first level at once.
        } catch (InstantiationException e) {
        } catch (IllegalAccessException e) {
        }
        return new MyGameCanvas(this);
    }

    void quit() {
        destroyApp(true);
        notifyDestroyed();
    }

    public void commandAction(Command c, Displayable d) {
        if (c == exit) {
            quit();
        }
    }
}
