package javax.microedition.rms;

/** What the record store throws when a store cannot be opened, read or written. */
public class RecordStoreException extends Exception {
    public RecordStoreException() {
        super();
    }

    public RecordStoreException(String reason) {
        super(reason);
    }
}
