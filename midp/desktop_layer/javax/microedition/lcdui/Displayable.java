package javax.microedition.lcdui;

import java.util.Vector;

/** Something the display can show: here only canvases are shown. */
public abstract class Displayable {
    private final Vector<Command> commands = new Vector<Command>();
    private CommandListener listener;
    private String title;
    boolean shown;

    Displayable() {
    }

    public void addCommand(Command cmd) {
        if (cmd == null) {
            throw new NullPointerException();
        }
        if (!commands.contains(cmd)) {
            commands.addElement(cmd);
        }
    }

    public void removeCommand(Command cmd) {
        commands.removeElement(cmd);
    }

    public void setCommandListener(CommandListener l) {
        listener = l;
    }

    public String getTitle() {
        return title;
    }

    public void setTitle(String s) {
        title = s;
    }

    public int getWidth() {
        return Display.hostScreenWidth();
    }

    public int getHeight() {
        return Display.hostScreenHeight();
    }

    public boolean isShown() {
        return shown;
    }

    protected void sizeChanged(int w, int h) {
    }

    /** Host side: the commands offered, in the order they were added. */
    public Command[] hostCommands() {
        Command[] out = new Command[commands.size()];
        commands.copyInto(out);
        return out;
    }

    /** Host side: delivers a command choice to the listener. */
    public void hostCommand(Command c) {
        if (listener != null) {
            listener.commandAction(c, this);
        }
    }

    void hostShow() {
        shown = true;
    }

    void hostHide() {
        shown = false;
    }
}
