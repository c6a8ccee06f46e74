// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.util;

public class Timer {
    public Timer() {
    }
    public void cancel() {
    }
    public void schedule(TimerTask task, Date time) {
    }
    public void schedule(TimerTask task, Date firstTime, long period) {
    }
    public void schedule(TimerTask task, long delay) {
    }
    public void schedule(TimerTask task, long delay, long period) {
    }
    public void scheduleAtFixedRate(TimerTask task, Date firstTime, long period) {
    }
    public void scheduleAtFixedRate(TimerTask task, long delay, long period) {
    }
}
