// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class Byte {
    public static final byte MAX_VALUE = 127;
    public static final byte MIN_VALUE = -128;
    public Byte(byte value) {
    }
    public byte byteValue() {
        return 0;
    }
    public boolean equals(Object obj) {
        return false;
    }
    public int hashCode() {
        return 0;
    }
    public static byte parseByte(String s) throws NumberFormatException {
        return 0;
    }
    public static byte parseByte(String s, int radix) throws NumberFormatException {
        return 0;
    }
    public String toString() {
        return null;
    }
}
