// Phone API stub (signatures and constants only): compiled into the boot
// class path of the phone build, never run.
package java.io;

public interface DataOutput {
    public void write(byte[] b) throws IOException;
    public void write(byte[] b, int off, int len) throws IOException;
    public void write(int b) throws IOException;
    public void writeBoolean(boolean v) throws IOException;
    public void writeByte(int v) throws IOException;
    public void writeChar(int v) throws IOException;
    public void writeChars(String s) throws IOException;
    public void writeDouble(double v) throws IOException;
    public void writeFloat(float v) throws IOException;
    public void writeInt(int v) throws IOException;
    public void writeLong(long v) throws IOException;
    public void writeShort(int v) throws IOException;
    public void writeUTF(String str) throws IOException;
}
