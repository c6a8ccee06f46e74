// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.midlet;

public abstract class MIDlet {
    protected MIDlet() {
    }
    public final int checkPermission(String permission) {
        return 0;
    }
    protected abstract void destroyApp(boolean unconditional) throws MIDletStateChangeException;
    public final String getAppProperty(String key) {
        return null;
    }
    public final void notifyDestroyed() {
    }
    public final void notifyPaused() {
    }
    protected abstract void pauseApp();
    public final boolean platformRequest(String URL) throws javax.microedition.io.ConnectionNotFoundException {
        return false;
    }
    public final void resumeRequest() {
    }
    protected abstract void startApp() throws MIDletStateChangeException;
}
