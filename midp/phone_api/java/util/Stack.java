// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public class Stack extends Vector {
    public Stack() {
    }
    public boolean empty() {
        return false;
    }
    public synchronized Object peek() {
        return null;
    }
    public synchronized Object pop() {
        return null;
    }
    public Object push(Object item) {
        return null;
    }
    public synchronized int search(Object o) {
        return 0;
    }
}
