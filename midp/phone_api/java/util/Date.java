// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public class Date {
    public Date() {
    }
    public Date(long date) {
    }
    public boolean equals(Object obj) {
        return false;
    }
    public long getTime() {
        return 0;
    }
    public int hashCode() {
        return 0;
    }
    public void setTime(long time) {
    }
    public String toString() {
        return null;
    }
}
