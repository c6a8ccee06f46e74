// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class System {
    public static final java.io.PrintStream err = null;
    public static final java.io.PrintStream out = null;
    public static void arraycopy(Object src, int srcPosition, Object dst, int dstPosition, int length) {
    }
    public static long currentTimeMillis() {
        return 0;
    }
    public static void exit(int status) {
    }
    public static void gc() {
    }
    public static String getProperty(String key) {
        return null;
    }
    public static int identityHashCode(Object x) {
        return 0;
    }
}
