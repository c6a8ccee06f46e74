package javax.microedition.midlet;

import java.util.Hashtable;

/**
 * Base of every game entry class. The host (headless runner or preview window)
 * creates the MIDlet and drives its life cycle; a MIDlet starts paused.
 */
public abstract class MIDlet {
    private static final Hashtable<String, String> PROPERTIES = new Hashtable<String, String>();

    private boolean destroyed;
    private boolean paused = true;

    protected MIDlet() {
    }

    protected abstract void startApp() throws MIDletStateChangeException;

    protected abstract void pauseApp();

    protected abstract void destroyApp(boolean unconditional) throws MIDletStateChangeException;

    public final void notifyDestroyed() {
        destroyed = true;
        paused = false;
    }

    public final void notifyPaused() {
        paused = true;
    }

    public final void resumeRequest() {
        // Only the player resumes a paused game (the preview's P key).
    }

    public final String getAppProperty(String key) {
        if (key == null) {
            throw new NullPointerException();
        }
        return PROPERTIES.get(key);
    }

    /** Host side: moves the MIDlet to Active. */
    public final void hostStart() throws MIDletStateChangeException {
        if (destroyed) {
            return;
        }
        startApp();
        paused = false;
    }

    /** Host side: moves an active MIDlet to Paused, as a phone does for a call. */
    public final void hostPause() {
        if (destroyed || paused) {
            return;
        }
        pauseApp();
        paused = true;
    }

    /** Host side: destroys the MIDlet unconditionally. */
    public final void hostDestroy() {
        if (destroyed) {
            return;
        }
        try {
            destroyApp(true);
        } catch (MIDletStateChangeException ignored) {
            // An unconditional destroy cannot be refused.
        }
        destroyed = true;
    }

    public final boolean hostIsDestroyed() {
        return destroyed;
    }

    public final boolean hostIsPaused() {
        return paused;
    }

    /** Host side: sets an application attribute (as from the JAD file). */
    public static void hostSetProperty(String key, String value) {
        PROPERTIES.put(key, value);
    }
}
