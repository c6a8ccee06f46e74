package javax.microedition.media;

/** What a player or the manager throws when a sound cannot be made or played. */
public class MediaException extends Exception {
    public MediaException() {
        super();
    }

    public MediaException(String reason) {
        super(reason);
    }
}
