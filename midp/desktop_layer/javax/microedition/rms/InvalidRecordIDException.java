package javax.microedition.rms;

/** A record number that the store does not hold. */
public class InvalidRecordIDException extends RecordStoreException {
    public InvalidRecordIDException() {
        super();
    }

    public InvalidRecordIDException(String reason) {
        super(reason);
    }
}
