// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.rms;

public class RecordStoreException extends Exception {
    public RecordStoreException() {
    }
    public RecordStoreException(String message) {
    }
}
