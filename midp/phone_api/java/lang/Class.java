// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public final class Class {
    public static Class forName(String className) throws ClassNotFoundException {
        return null;
    }
    public String getName() {
        return null;
    }
    public java.io.InputStream getResourceAsStream(String name) {
        return null;
    }
    public boolean isArray() {
        return false;
    }
    public boolean isAssignableFrom(Class cls) {
        return false;
    }
    public boolean isInstance(Object obj) {
        return false;
    }
    public boolean isInterface() {
        return false;
    }
    public Object newInstance() throws InstantiationException, IllegalAccessException {
        return null;
    }
    public String toString() {
        return null;
    }
}
