// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public class Vector {
    protected int capacityIncrement = 0;
    protected int elementCount = 0;
    protected Object[] elementData = null;
    public Vector() {
    }
    public Vector(int initialCapacity) {
    }
    public Vector(int initialCapacity, int capacityIncrement) {
    }
    public synchronized void addElement(Object obj) {
    }
    public int capacity() {
        return 0;
    }
    public boolean contains(Object elem) {
        return false;
    }
    public synchronized void copyInto(Object[] anArray) {
    }
    public synchronized Object elementAt(int index) {
        return null;
    }
    public synchronized Enumeration elements() {
        return null;
    }
    public synchronized void ensureCapacity(int minCapacity) {
    }
    public synchronized Object firstElement() {
        return null;
    }
    public int indexOf(Object elem) {
        return 0;
    }
    public synchronized int indexOf(Object elem, int index) {
        return 0;
    }
    public synchronized void insertElementAt(Object obj, int index) {
    }
    public boolean isEmpty() {
        return false;
    }
    public synchronized Object lastElement() {
        return null;
    }
    public int lastIndexOf(Object elem) {
        return 0;
    }
    public synchronized int lastIndexOf(Object elem, int index) {
        return 0;
    }
    public synchronized void removeAllElements() {
    }
    public synchronized boolean removeElement(Object obj) {
        return false;
    }
    public synchronized void removeElementAt(int index) {
    }
    public synchronized void setElementAt(Object obj, int index) {
    }
    public synchronized void setSize(int newSize) {
    }
    public int size() {
        return 0;
    }
    public synchronized String toString() {
        return null;
    }
    public synchronized void trimToSize() {
    }
}
