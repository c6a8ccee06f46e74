// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang.ref;

public class WeakReference extends Reference {
    public WeakReference(Object ref) {
    }
}
