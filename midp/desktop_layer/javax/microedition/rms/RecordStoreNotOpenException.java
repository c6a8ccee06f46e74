package javax.microedition.rms;

/** An operation on a store that was closed. */
public class RecordStoreNotOpenException extends RecordStoreException {
    public RecordStoreNotOpenException() {
        super();
    }

    public RecordStoreNotOpenException(String reason) {
        super(reason);
    }
}
