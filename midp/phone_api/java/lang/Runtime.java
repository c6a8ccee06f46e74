// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class Runtime {
    public static Runtime getRuntime() {
        return null;
    }
    public void exit(int status) {
    }
    public long freeMemory() {
        return 0;
    }
    public void gc() {
    }
    public long totalMemory() {
        return 0;
    }
}
