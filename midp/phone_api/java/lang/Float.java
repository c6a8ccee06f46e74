// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class Float {
    public static final float MAX_VALUE = 3.4028235e+38f;
    public static final float MIN_VALUE = 1.4e-45f;
    public static final float NaN = 0.0f / 0.0f;
    public static final float NEGATIVE_INFINITY = -1.0f / 0.0f;
    public static final float POSITIVE_INFINITY = 1.0f / 0.0f;
    public Float(double value) {
    }
    public Float(float value) {
    }
    public byte byteValue() {
        return 0;
    }
    public double doubleValue() {
        return 0;
    }
    public boolean equals(Object obj) {
        return false;
    }
    public static int floatToIntBits(float value) {
        return 0;
    }
    public float floatValue() {
        return 0;
    }
    public int hashCode() {
        return 0;
    }
    public static float intBitsToFloat(int bits) {
        return 0;
    }
    public int intValue() {
        return 0;
    }
    public boolean isInfinite() {
        return false;
    }
    public static boolean isInfinite(float v) {
        return false;
    }
    public boolean isNaN() {
        return false;
    }
    public static boolean isNaN(float v) {
        return false;
    }
    public long longValue() {
        return 0;
    }
    public static float parseFloat(String s) throws NumberFormatException {
        return 0;
    }
    public short shortValue() {
        return 0;
    }
    public String toString() {
        return null;
    }
    public static String toString(float f) {
        return null;
    }
    public static Float valueOf(String s) throws NumberFormatException {
        return null;
    }
}
