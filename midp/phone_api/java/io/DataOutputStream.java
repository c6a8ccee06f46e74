// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public class DataOutputStream extends OutputStream implements DataOutput {
    protected OutputStream out = null;
    public DataOutputStream(OutputStream out) {
    }
    public void close() throws IOException {
    }
    public void flush() throws IOException {
    }
    public void write(byte[] b, int off, int len) throws IOException {
    }
    public void write(int b) throws IOException {
    }
    public final void writeBoolean(boolean v) throws IOException {
    }
    public final void writeByte(int v) throws IOException {
    }
    public final void writeChar(int v) throws IOException {
    }
    public final void writeChars(String s) throws IOException {
    }
    public final void writeDouble(double v) throws IOException {
    }
    public final void writeFloat(float v) throws IOException {
    }
    public final void writeInt(int v) throws IOException {
    }
    public final void writeLong(long v) throws IOException {
    }
    public final void writeShort(int v) throws IOException {
    }
    public final void writeUTF(String str) throws IOException {
    }
}
