// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang.ref;

public abstract class Reference {
    Reference() {
    }
    public void clear() {
    }
    public Object get() {
        return null;
    }
}
