package javax.microedition.rms;

/** The store has no room left for the record. */
public class RecordStoreFullException extends RecordStoreException {
    public RecordStoreFullException() {
        super();
    }

    public RecordStoreFullException(String reason) {
        super(reason);
    }
}
