// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public interface Enumeration {
    public boolean hasMoreElements();
    public Object nextElement();
}
