package javax.microedition.rms;

/** A store that does not exist was asked for without creating it. */
public class RecordStoreNotFoundException extends RecordStoreException {
    public RecordStoreNotFoundException() {
        super();
    }

    public RecordStoreNotFoundException(String reason) {
        super(reason);
    }
}
