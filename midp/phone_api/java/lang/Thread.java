// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public class Thread implements Runnable {
    public static final int MAX_PRIORITY = 10;
    public static final int MIN_PRIORITY = 1;
    public static final int NORM_PRIORITY = 5;
    public Thread() {
    }
    public Thread(Runnable target) {
    }
    public Thread(Runnable target, String name) {
    }
    public Thread(String name) {
    }
    public static int activeCount() {
        return 0;
    }
    public static Thread currentThread() {
        return null;
    }
    public final String getName() {
        return null;
    }
    public final int getPriority() {
        return 0;
    }
    public void interrupt() {
    }
    public final boolean isAlive() {
        return false;
    }
    public final void join() throws InterruptedException {
    }
    public void run() {
    }
    public final void setPriority(int newPriority) {
    }
    public static void sleep(long millis) throws InterruptedException {
    }
    public synchronized void start() {
    }
    public String toString() {
        return null;
    }
    public static void yield() {
    }
}
