// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public abstract class TimeZone {
    public TimeZone() {
    }
    public static String[] getAvailableIDs() {
        return null;
    }
    public static synchronized TimeZone getDefault() {
        return null;
    }
    public String getID() {
        return null;
    }
    public abstract int getOffset(int era, int year, int month, int day, int dayOfWeek, int millis);
    public abstract int getRawOffset();
    public static synchronized TimeZone getTimeZone(String ID) {
        return null;
    }
    public abstract boolean useDaylightTime();
}
