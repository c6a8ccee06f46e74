// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class Boolean {
    public static final Boolean FALSE = null;
    public static final Boolean TRUE = null;
    public Boolean(boolean value) {
    }
    public boolean booleanValue() {
        return false;
    }
    public boolean equals(Object obj) {
        return false;
    }
    public int hashCode() {
        return 0;
    }
    public String toString() {
        return null;
    }
}
