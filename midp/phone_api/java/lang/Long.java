// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class Long {
    public static final long MAX_VALUE = 0x7fffffffffffffffL;
    public static final long MIN_VALUE = 0x8000000000000000L;
    public Long(long value) {
    }
    public double doubleValue() {
        return 0;
    }
    public boolean equals(Object obj) {
        return false;
    }
    public float floatValue() {
        return 0;
    }
    public int hashCode() {
        return 0;
    }
    public long longValue() {
        return 0;
    }
    public static long parseLong(String s) throws NumberFormatException {
        return 0;
    }
    public static long parseLong(String s, int radix) throws NumberFormatException {
        return 0;
    }
    public String toString() {
        return null;
    }
    public static String toString(long i) {
        return null;
    }
    public static String toString(long i, int radix) {
        return null;
    }
}
