// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public class Hashtable {
    public Hashtable() {
    }
    public Hashtable(int initialCapacity) {
    }
    public synchronized void clear() {
    }
    public synchronized boolean contains(Object value) {
        return false;
    }
    public synchronized boolean containsKey(Object key) {
        return false;
    }
    public synchronized Enumeration elements() {
        return null;
    }
    public synchronized Object get(Object key) {
        return null;
    }
    public boolean isEmpty() {
        return false;
    }
    public synchronized Enumeration keys() {
        return null;
    }
    public synchronized Object put(Object key, Object value) {
        return null;
    }
    protected void rehash() {
    }
    public synchronized Object remove(Object key) {
        return null;
    }
    public int size() {
        return 0;
    }
    public synchronized String toString() {
        return null;
    }
}
