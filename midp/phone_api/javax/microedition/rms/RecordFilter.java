// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package javax.microedition.rms;

public interface RecordFilter {
    public boolean matches(byte[] candidate);
}
