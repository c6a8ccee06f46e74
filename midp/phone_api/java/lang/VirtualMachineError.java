// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.lang;

public abstract class VirtualMachineError extends Error {
    public VirtualMachineError() {
    }
    public VirtualMachineError(String s) {
    }
}
