package javax.microedition.rms;

import java.io.ByteArrayOutputStream;
import java.io.DataInputStream;
import java.io.DataOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * The phone's record store on the desktop. Each store is one file in the
 * folder named by the system property "karvento.records" (the runner sets it
 * to the project's preview folder, or to the folder it is given), so a best
 * score survives from one play of the preview to the next. Without the
 * property the stores live in memory for the run only. Every change is
 * written at once, through a scratch file, so a stopped game never leaves a
 * cut store behind.
 */
public class RecordStore {
    public static final int AUTHMODE_PRIVATE = 0;
    public static final int AUTHMODE_ANY = 1;

    /** The property naming the folder of the stores' files. */
    public static final String FOLDER_PROPERTY = "karvento.records";

    private static final int MAX_NAME = 32;
    // Far below a real phone's limit would be pointless; far above it would hide a game that hoards.
    private static final int SIZE_LIMIT = 64 * 1024;
    private static final Map<String, RecordStore> openStores = new HashMap<String, RecordStore>();
    private static final Map<String, byte[]> memoryFiles = new HashMap<String, byte[]>();

    private final String name;
    // Fixed at opening: a kept preview JVM plays one project's game after
    // another, and a store left open by one must never write into the next one's folder.
    private final Path folder;
    private final TreeMap<Integer, byte[]> records = new TreeMap<Integer, byte[]>();
    private int nextId = 1;
    private int version;
    private long lastModified;
    private int openCount;

    private RecordStore(String name, Path folder) {
        this.name = name;
        this.folder = folder;
    }

    // Open stores are known by folder and name, so two projects' stores of one name stay apart.
    private static String keyOf(Path folder, String name) {
        return (folder == null ? "" : folder.toAbsolutePath().toString()) + '\n' + name;
    }

    public static RecordStore openRecordStore(String recordStoreName, boolean createIfNecessary)
            throws RecordStoreException, RecordStoreFullException, RecordStoreNotFoundException {
        checkName(recordStoreName);
        synchronized (openStores) {
            Path folder = folder();
            String key = keyOf(folder, recordStoreName);
            RecordStore store = openStores.get(key);
            if (store == null) {
                store = new RecordStore(recordStoreName, folder);
                byte[] bytes = readFile(folder, recordStoreName);
                if (bytes != null) {
                    store.decode(bytes);
                } else if (createIfNecessary) {
                    store.save();
                } else {
                    throw new RecordStoreNotFoundException(recordStoreName);
                }
                openStores.put(key, store);
            }
            store.openCount++;
            return store;
        }
    }

    public static RecordStore openRecordStore(String recordStoreName, boolean createIfNecessary, int authmode,
            boolean writable) throws RecordStoreException, RecordStoreFullException, RecordStoreNotFoundException {
        if (authmode != AUTHMODE_PRIVATE && authmode != AUTHMODE_ANY) {
            throw new IllegalArgumentException("authmode " + authmode);
        }
        return openRecordStore(recordStoreName, createIfNecessary);
    }

    /** A desktop game is its own only suite: another suite's store is never there. */
    public static RecordStore openRecordStore(String recordStoreName, String vendorName, String suiteName)
            throws RecordStoreException, RecordStoreNotFoundException {
        if (vendorName == null || suiteName == null) {
            throw new IllegalArgumentException("vendor or suite");
        }
        throw new RecordStoreNotFoundException(recordStoreName);
    }

    public static void deleteRecordStore(String recordStoreName)
            throws RecordStoreException, RecordStoreNotFoundException {
        checkName(recordStoreName);
        synchronized (openStores) {
            Path folder = folder();
            if (openStores.containsKey(keyOf(folder, recordStoreName))) {
                throw new RecordStoreException("open: " + recordStoreName);
            }
            if (readFile(folder, recordStoreName) == null) {
                throw new RecordStoreNotFoundException(recordStoreName);
            }
            if (folder == null) {
                memoryFiles.remove(recordStoreName);
                return;
            }
            try {
                Files.delete(fileOf(folder, recordStoreName));
            } catch (IOException e) {
                throw new RecordStoreException(e.toString());
            }
        }
    }

    /** The names of the stores there are, or null when there is none. */
    public static String[] listRecordStores() {
        List<String> names = new ArrayList<String>();
        synchronized (openStores) {
            Path folder = folder();
            if (folder == null) {
                names.addAll(memoryFiles.keySet());
            } else {
                try (java.util.stream.Stream<Path> files = Files.list(folder)) {
                    for (Path p : (Iterable<Path>) files::iterator) {
                        String storeName = nameOfFile(p.getFileName().toString());
                        if (storeName != null) {
                            names.add(storeName);
                        }
                    }
                } catch (IOException e) {
                    // An unreadable or missing folder holds no stores.
                }
            }
        }
        return names.isEmpty() ? null : names.toArray(new String[0]);
    }

    public void closeRecordStore() throws RecordStoreNotOpenException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            openCount--;
            if (openCount == 0) {
                openStores.remove(keyOf(folder, name));
            }
        }
    }

    public int addRecord(byte[] data, int offset, int numBytes)
            throws RecordStoreNotOpenException, RecordStoreException, RecordStoreFullException {
        synchronized (openStores) {
            checkOpen();
            byte[] copy = slice(data, offset, numBytes);
            if (getSize() + copy.length + 8 > SIZE_LIMIT) {
                throw new RecordStoreFullException(name);
            }
            int id = nextId;
            records.put(id, copy);
            nextId++;
            changed();
            return id;
        }
    }

    public void setRecord(int recordId, byte[] newData, int offset, int numBytes)
            throws RecordStoreNotOpenException, InvalidRecordIDException, RecordStoreException, RecordStoreFullException {
        synchronized (openStores) {
            checkOpen();
            byte[] old = existing(recordId);
            byte[] copy = slice(newData, offset, numBytes);
            if (getSize() - old.length + copy.length > SIZE_LIMIT) {
                throw new RecordStoreFullException(name);
            }
            records.put(recordId, copy);
            changed();
        }
    }

    public void deleteRecord(int recordId)
            throws RecordStoreNotOpenException, InvalidRecordIDException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            existing(recordId);
            records.remove(recordId);
            changed();
        }
    }

    /** A copy of the record, or null for a record of no bytes. */
    public byte[] getRecord(int recordId)
            throws RecordStoreNotOpenException, InvalidRecordIDException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            byte[] data = existing(recordId);
            return data.length == 0 ? null : data.clone();
        }
    }

    public int getRecord(int recordId, byte[] buffer, int offset)
            throws RecordStoreNotOpenException, InvalidRecordIDException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            byte[] data = existing(recordId);
            System.arraycopy(data, 0, buffer, offset, data.length);
            return data.length;
        }
    }

    public int getRecordSize(int recordId)
            throws RecordStoreNotOpenException, InvalidRecordIDException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            return existing(recordId).length;
        }
    }

    public int getNumRecords() throws RecordStoreNotOpenException {
        synchronized (openStores) {
            checkOpen();
            return records.size();
        }
    }

    public int getNextRecordID() throws RecordStoreNotOpenException, RecordStoreException {
        synchronized (openStores) {
            checkOpen();
            return nextId;
        }
    }

    public String getName() throws RecordStoreNotOpenException {
        checkOpen();
        return name;
    }

    public int getVersion() throws RecordStoreNotOpenException {
        checkOpen();
        return version;
    }

    public long getLastModified() throws RecordStoreNotOpenException {
        checkOpen();
        return lastModified;
    }

    public int getSize() throws RecordStoreNotOpenException {
        synchronized (openStores) {
            checkOpen();
            int size = 16;
            for (byte[] r : records.values()) {
                size += 8 + r.length;
            }
            return size;
        }
    }

    public int getSizeAvailable() throws RecordStoreNotOpenException {
        return Math.max(0, SIZE_LIMIT - getSize());
    }

    public void setMode(int authmode, boolean writable) throws RecordStoreException {
        if (authmode != AUTHMODE_PRIVATE && authmode != AUTHMODE_ANY) {
            throw new IllegalArgumentException("authmode " + authmode);
        }
        checkOpen();
    }

    private void checkOpen() throws RecordStoreNotOpenException {
        if (openCount <= 0) {
            throw new RecordStoreNotOpenException(name);
        }
    }

    private byte[] existing(int recordId) throws InvalidRecordIDException {
        byte[] data = records.get(recordId);
        if (data == null) {
            throw new InvalidRecordIDException(String.valueOf(recordId));
        }
        return data;
    }

    private static byte[] slice(byte[] data, int offset, int numBytes) {
        if (data == null) {
            if (numBytes > 0) {
                throw new NullPointerException();
            }
            return new byte[0];
        }
        if (offset < 0 || numBytes < 0 || offset + numBytes > data.length) {
            throw new ArrayIndexOutOfBoundsException(offset + "+" + numBytes);
        }
        byte[] copy = new byte[numBytes];
        System.arraycopy(data, offset, copy, 0, numBytes);
        return copy;
    }

    private void changed() throws RecordStoreException {
        version++;
        lastModified = System.currentTimeMillis();
        save();
    }

    private static void checkName(String name) {
        if (name == null) {
            throw new NullPointerException();
        }
        if (name.isEmpty() || name.length() > MAX_NAME) {
            throw new IllegalArgumentException("record store name \"" + name + "\"");
        }
    }

    private static Path folder() {
        String f = System.getProperty(FOLDER_PROPERTY);
        return f == null || f.isEmpty() ? null : Paths.get(f);
    }

    // Any name may hold characters a file name cannot: the file is named by its UTF-8 bytes in hex.
    private static Path fileOf(Path folder, String storeName) {
        StringBuilder b = new StringBuilder("store-");
        for (byte x : storeName.getBytes(StandardCharsets.UTF_8)) {
            b.append(Character.forDigit((x >> 4) & 15, 16)).append(Character.forDigit(x & 15, 16));
        }
        return folder.resolve(b.append(".rms").toString());
    }

    private static String nameOfFile(String fileName) {
        if (!fileName.startsWith("store-") || !fileName.endsWith(".rms")) {
            return null;
        }
        String hex = fileName.substring(6, fileName.length() - 4);
        if (hex.length() % 2 != 0) {
            return null;
        }
        byte[] bytes = new byte[hex.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            int hi = Character.digit(hex.charAt(2 * i), 16);
            int lo = Character.digit(hex.charAt(2 * i + 1), 16);
            if (hi < 0 || lo < 0) {
                return null;
            }
            bytes[i] = (byte) (hi * 16 + lo);
        }
        return new String(bytes, StandardCharsets.UTF_8);
    }

    private static byte[] readFile(Path folder, String storeName) throws RecordStoreException {
        if (folder == null) {
            return memoryFiles.get(storeName);
        }
        try {
            return Files.readAllBytes(fileOf(folder, storeName));
        } catch (NoSuchFileException e) {
            return null;
        } catch (IOException e) {
            throw new RecordStoreException(e.toString());
        }
    }

    private void save() throws RecordStoreException {
        byte[] bytes = encode();
        if (folder == null) {
            memoryFiles.put(name, bytes);
            return;
        }
        Path file = fileOf(folder, name);
        Path scratch = folder.resolve(file.getFileName() + ".new");
        try {
            Files.createDirectories(folder);
            Files.write(scratch, bytes);
            Files.move(scratch, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            throw new RecordStoreException(e.toString());
        }
    }

    private static final int MAGIC = 0x4B525331; // "KRS1"

    private byte[] encode() {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (DataOutputStream out = new DataOutputStream(bytes)) {
            out.writeInt(MAGIC);
            out.writeInt(nextId);
            out.writeInt(version);
            out.writeLong(lastModified);
            out.writeInt(records.size());
            for (Map.Entry<Integer, byte[]> r : records.entrySet()) {
                out.writeInt(r.getKey());
                out.writeInt(r.getValue().length);
                out.write(r.getValue());
            }
        } catch (IOException e) {
            throw new IllegalStateException(e);
        }
        return bytes.toByteArray();
    }

    private void decode(byte[] bytes) throws RecordStoreException {
        try (DataInputStream in = new DataInputStream(new java.io.ByteArrayInputStream(bytes))) {
            if (in.readInt() != MAGIC) {
                throw new RecordStoreException("not a record store: " + name);
            }
            nextId = in.readInt();
            version = in.readInt();
            lastModified = in.readLong();
            int count = in.readInt();
            for (int i = 0; i < count; i++) {
                int id = in.readInt();
                int length = in.readInt();
                if (id <= 0 || id >= nextId || length < 0 || length > bytes.length) {
                    throw new RecordStoreException("damaged record store: " + name);
                }
                byte[] data = new byte[length];
                in.readFully(data);
                records.put(id, data);
            }
        } catch (IOException e) {
            throw new RecordStoreException("damaged record store: " + name);
        }
    }
}
