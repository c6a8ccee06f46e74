// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class Object {
    public Object() {
    }
    public boolean equals(Object obj) {
        return false;
    }
    public final Class getClass() {
        return null;
    }
    public int hashCode() {
        return 0;
    }
    public final void notify() {
    }
    public final void notifyAll() {
    }
    public String toString() {
        return null;
    }
    public final void wait() throws InterruptedException {
    }
    public final void wait(long timeout) throws InterruptedException {
    }
    public final void wait(long timeout, int nanos) throws InterruptedException {
    }
}
