package karvento.runner;

import com.sun.source.util.JavacTask;
import com.sun.source.util.TaskEvent;
import com.sun.source.util.TaskListener;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import javax.lang.model.element.TypeElement;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.ToolProvider;

/**
 * Compiles a game's sources into a folder that is kept from one preview to
 * the next, with the compiler of this JVM, and only the sources whose bytes
 * changed since the last compilation plus every source that names a class of
 * a changed one (over and over), since a constant or a signature of one class
 * is compiled into the classes that use it.
 *
 * The folder holds a list of what it was built from (".sources": per source
 * its digest and the class files it produced). A folder without a readable
 * list, or built against another MIDP layer, is compiled anew as a whole.
 */
final class IncrementalCompiler {
    static final String LIST_NAME = ".sources";
    private static final String LIST_HEADER = "karvento preview classes 1";
    private static final int SHOWN_MESSAGE_LINES = 20;
    private static final Pattern DECLARED =
            Pattern.compile("\\b(?:class|interface|enum)\\s+([A-Za-z_$][A-Za-z0-9_$]*)");
    private static final Pattern WORD = Pattern.compile("[A-Za-z_$][A-Za-z0-9_$]*");

    /** What the last compilation knew of one source. */
    private static final class Built {
        final String digest;
        final List<String> classFiles;

        Built(String digest, List<String> classFiles) {
            this.digest = digest;
            this.classFiles = classFiles;
        }
    }

    /** A source of the game now: its bytes' digest and the words of its text. */
    private static final class Source {
        final Path path;
        final String digest;
        final Set<String> declared = new HashSet<String>();
        final Set<String> words = new HashSet<String>();

        Source(Path path, byte[] bytes) {
            this.path = path;
            this.digest = digest(bytes);
            // The names are ASCII; ISO-8859-1 keeps every byte as one character.
            String text = codeOnly(new String(bytes, StandardCharsets.ISO_8859_1));
            Matcher d = DECLARED.matcher(text);
            while (d.find()) {
                declared.add(d.group(1));
            }
            Matcher w = WORD.matcher(text);
            while (w.find()) {
                words.add(w.group());
            }
        }
    }

    /**
     * The text without comments and the insides of string and character
     * literals: a name said in a comment ("the level classes Etap0, Etap1")
     * or built in a string ("Etap" + n) does not make a source depend on it.
     */
    static String codeOnly(String text) {
        StringBuilder code = new StringBuilder(text.length());
        int i = 0;
        int n = text.length();
        while (i < n) {
            char c = text.charAt(i);
            char next = i + 1 < n ? text.charAt(i + 1) : '\0';
            if (c == '/' && next == '/') {
                while (i < n && text.charAt(i) != '\n') {
                    i++;
                }
            } else if (c == '/' && next == '*') {
                int end = text.indexOf("*/", i + 2);
                i = end < 0 ? n : end + 2;
                code.append(' ');
            } else if (c == '"' || c == '\'') {
                i++;
                while (i < n && text.charAt(i) != c && text.charAt(i) != '\n') {
                    i += text.charAt(i) == '\\' ? 2 : 1;
                }
                i++;
                code.append(' ');
            } else {
                code.append(c);
                i++;
            }
        }
        return code.toString();
    }

    private IncrementalCompiler() {
    }

    /**
     * Brings out up to date with the .java files of src, or only those named
     * in only when it is not null (a name not there is an error). A compile error
     * raises CompileFailure with the compiler's first messages, which name
     * the files and lines ("…/Etap0.java:57: error: …").
     */
    static void compile(File src, File out, String layer, Set<String> only) throws GameException {
        if (!src.isDirectory()) {
            throw new GameException("Папка исходных текстов игры не найдена: " + src);
        }
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        if (javac == null) {
            throw new GameException("Не найден компилятор Java (javac). Установите JDK 17, например пакет "
                    + "openjdk-17-jdk-headless.");
        }
        try {
            Files.createDirectories(out.toPath());
            Map<String, Source> now = readSources(src.toPath(), only);
            if (now.isEmpty()) {
                throw new GameException("В папке " + src + " нет исходных текстов игры.");
            }
            String layerStamp = stamp(layer);
            Map<String, Built> before = readList(out.toPath(), layerStamp);
            Set<String> compile = outdated(now, before);

            // Class files of sources that changed or went away leave first, so
            // that no stale class is found in their place.
            for (Map.Entry<String, Built> e : before.entrySet()) {
                if (compile.contains(e.getKey()) || !now.containsKey(e.getKey())) {
                    for (String c : e.getValue().classFiles) {
                        Files.deleteIfExists(out.toPath().resolve(c));
                    }
                }
            }
            Map<String, Built> kept = new TreeMap<String, Built>();
            for (Map.Entry<String, Built> e : before.entrySet()) {
                if (now.containsKey(e.getKey()) && !compile.contains(e.getKey())) {
                    kept.put(e.getKey(), e.getValue());
                }
            }
            // Written before compiling: a failed compilation must not leave
            // the changed sources listed as built.
            writeList(out.toPath(), layerStamp, kept);
            // The folder lies in the project, which may come from elsewhere
            // with classes of its own in it: only the listed ones stay.
            removeUnlisted(out.toPath(), kept);
            if (compile.isEmpty()) {
                return;
            }

            Map<String, List<String>> produced = run(javac, now, compile, out, layer);
            for (String name : compile) {
                List<String> files = produced.get(name);
                kept.put(name, new Built(now.get(name).digest, files == null ? new ArrayList<String>() : files));
            }
            writeList(out.toPath(), layerStamp, kept);
        } catch (IOException e) {
            throw new GameException("Не удалось скомпилировать игру в папку " + out + ": " + e.getMessage());
        }
    }

    private static Map<String, Source> readSources(Path src, Set<String> only) throws IOException, GameException {
        Map<String, Source> sources = new TreeMap<String, Source>();
        if (only != null) {
            // Named by the program: anything else in src is no part of the game.
            for (String name : only) {
                Path p = src.resolve(name);
                if (!name.endsWith(".java") || name.contains("/") || name.contains(File.separator)
                        || !Files.isRegularFile(p)) {
                    throw new GameException("В папке " + src + " нет исходного текста игры " + name + ".");
                }
                sources.put(name, new Source(p, Files.readAllBytes(p)));
            }
            return sources;
        }
        try (Stream<Path> files = Files.list(src)) {
            for (Path p : (Iterable<Path>) files::iterator) {
                String name = p.getFileName().toString();
                if (name.endsWith(".java") && Files.isRegularFile(p)) {
                    sources.put(name, new Source(p, Files.readAllBytes(p)));
                }
            }
        }
        return sources;
    }

    /** The changed and new sources, and every source that names a class of one of them. */
    private static Set<String> outdated(Map<String, Source> now, Map<String, Built> before) {
        Set<String> result = new TreeSet<String>();
        Set<String> names = new HashSet<String>();
        for (Map.Entry<String, Built> e : before.entrySet()) {
            if (!now.containsKey(e.getKey())) {
                // A removed source's classes: whoever used them must fail or change.
                names.add(e.getKey().substring(0, e.getKey().length() - ".java".length()));
                for (String c : e.getValue().classFiles) {
                    names.add(className(c));
                }
            }
        }
        for (Map.Entry<String, Source> e : now.entrySet()) {
            Built b = before.get(e.getKey());
            if (b == null || !b.digest.equals(e.getValue().digest)) {
                result.add(e.getKey());
                names.addAll(e.getValue().declared);
            }
        }
        boolean grown = true;
        while (grown) {
            grown = false;
            for (Map.Entry<String, Source> e : now.entrySet()) {
                if (result.contains(e.getKey())) {
                    continue;
                }
                for (String n : names) {
                    if (e.getValue().words.contains(n)) {
                        result.add(e.getKey());
                        names.addAll(e.getValue().declared);
                        grown = true;
                        break;
                    }
                }
            }
        }
        return result;
    }

    private static String className(String classFile) {
        String base = classFile.substring(0, classFile.length() - ".class".length());
        int inner = base.indexOf('$');
        return inner < 0 ? base : base.substring(0, inner);
    }

    /** Compiles the named sources; returns the class files each produced, relative to out. */
    private static Map<String, List<String>> run(JavaCompiler javac, Map<String, Source> now, Set<String> names,
            File out, String layer) throws GameException, IOException {
        ByteArrayOutputStream messages = new ByteArrayOutputStream();
        final Map<String, List<String>> produced = new TreeMap<String, List<String>>();
        try (StandardJavaFileManager files = javac.getStandardFileManager(null, null, java.nio.charset.Charset.forName("windows-1251"))) {
            List<File> chosen = new ArrayList<File>();
            for (String n : names) {
                chosen.add(now.get(n).path.toFile());
            }
            List<String> options = Arrays.asList("-encoding", "Cp1251", "-nowarn", "-implicit:none", "-proc:none",
                    "-classpath", layer + File.pathSeparator + out.getPath(), "-d", out.getPath());
            OutputStreamWriter writer = new OutputStreamWriter(messages, StandardCharsets.UTF_8);
            JavacTask task = (JavacTask) javac.getTask(writer, files, null, options, null,
                    files.getJavaFileObjectsFromFiles(chosen));
            task.addTaskListener(new TaskListener() {
                @Override
                public void finished(TaskEvent e) {
                    if (e.getKind() != TaskEvent.Kind.GENERATE) {
                        return;
                    }
                    JavaFileObject source = e.getSourceFile();
                    TypeElement type = e.getTypeElement();
                    if (source == null || type == null) {
                        return;
                    }
                    String file = new File(source.toUri()).getName();
                    String binary = task.getElements().getBinaryName(type).toString();
                    produced.computeIfAbsent(file, k -> new ArrayList<String>())
                            .add(binary.replace('.', '/') + ".class");
                }
            });
            boolean ok = task.call();
            writer.flush();
            if (!ok) {
                throw new CompileFailure(firstLines(messages.toString(StandardCharsets.UTF_8)));
            }
        }
        // Nested and anonymous classes go with the source of their outer class.
        for (List<String> classes : produced.values()) {
            Set<String> all = new TreeSet<String>(classes);
            for (String c : classes) {
                String outer = c.substring(0, c.length() - ".class".length());
                File[] nested = out.listFiles((dir, name) -> name.startsWith(outer + "$") && name.endsWith(".class"));
                for (File f : nested == null ? new File[0] : nested) {
                    all.add(f.getName());
                }
            }
            classes.clear();
            classes.addAll(all);
        }
        return produced;
    }

    private static String firstLines(String text) {
        String[] lines = text.split("\n");
        StringBuilder b = new StringBuilder("Игра не скомпилировалась. Первые ошибки компилятора:");
        for (int i = 0; i < lines.length && i < SHOWN_MESSAGE_LINES; i++) {
            b.append('\n').append(lines[i]);
        }
        return b.toString();
    }

    /** The MIDP layer's size and time: classes built against another layer are compiled anew. */
    private static String stamp(String layer) {
        StringBuilder b = new StringBuilder();
        for (String part : layer.split(File.pathSeparator)) {
            File f = new File(part);
            b.append(f.length()).append('-').append(f.lastModified()).append(';');
        }
        return b.toString();
    }

    private static Map<String, Built> readList(Path out, String layerStamp) throws IOException, GameException {
        Map<String, Built> list = new TreeMap<String, Built>();
        Path file = out.resolve(LIST_NAME);
        List<String> lines = Files.isRegularFile(file)
                ? Files.readAllLines(file, StandardCharsets.UTF_8) : new ArrayList<String>();
        boolean usable = lines.size() >= 2 && lines.get(0).equals(LIST_HEADER) && lines.get(1).equals(layerStamp);
        for (int i = 2; usable && i < lines.size(); i++) {
            String[] parts = lines.get(i).split("\t", -1);
            if (parts.length != 3) {
                usable = false;
                break;
            }
            List<String> classes = new ArrayList<String>();
            for (String c : parts[2].split(",")) {
                if (!c.isEmpty()) {
                    classes.add(c);
                }
            }
            list.put(parts[0], new Built(parts[1], classes));
        }
        if (!usable) {
            // Nothing is known of what the folder holds: it is built anew from empty.
            emptyFolder(out);
            list.clear();
        }
        return list;
    }

    private static void writeList(Path out, String layerStamp, Map<String, Built> list) throws IOException {
        StringBuilder b = new StringBuilder(LIST_HEADER).append('\n').append(layerStamp).append('\n');
        for (Map.Entry<String, Built> e : list.entrySet()) {
            b.append(e.getKey()).append('\t').append(e.getValue().digest).append('\t')
                    .append(String.join(",", e.getValue().classFiles)).append('\n');
        }
        Path temp = out.resolve(LIST_NAME + ".tmp");
        Files.write(temp, b.toString().getBytes(StandardCharsets.UTF_8));
        Files.move(temp, out.resolve(LIST_NAME), java.nio.file.StandardCopyOption.REPLACE_EXISTING,
                java.nio.file.StandardCopyOption.ATOMIC_MOVE);
    }

    private static void removeUnlisted(Path out, Map<String, Built> listed) throws IOException {
        Set<String> keep = new HashSet<String>();
        for (Built b : listed.values()) {
            keep.addAll(b.classFiles);
        }
        List<Path> stray = new ArrayList<Path>();
        try (Stream<Path> all = Files.walk(out)) {
            all.forEach(p -> {
                String relative = out.relativize(p).toString().replace(File.separatorChar, '/');
                if (relative.endsWith(".class") && !keep.contains(relative)) {
                    stray.add(p);
                }
            });
        }
        for (Path p : stray) {
            Files.deleteIfExists(p);
        }
    }

    private static void emptyFolder(Path dir) throws IOException, GameException {
        try (Stream<Path> all = Files.walk(dir)) {
            List<Path> paths = new ArrayList<Path>();
            all.forEach(paths::add);
            // Only what a compilation leaves is deleted: a folder named by
            // mistake keeps the user's files. The game's record stores are the
            // player's, not the user's mistake: they stay, and are no reason
            // to refuse (a folder given as both --build and --records).
            List<Path> delete = new ArrayList<Path>();
            for (Path p : paths.subList(1, paths.size())) {
                String name = p.getFileName().toString();
                if (Files.isDirectory(p, java.nio.file.LinkOption.NOFOLLOW_LINKS)) {
                    delete.add(p);
                } else if (name.endsWith(".class") || name.startsWith(LIST_NAME)) {
                    delete.add(p);
                } else if (!isRecordStore(name)) {
                    throw new GameException("В папке " + dir + " есть не только классы игры (например, " + p
                            + "); для классов просмотра нужна своя папка.");
                }
            }
            // Deepest first; the folder itself stays, and so does a folder
            // that still holds records.
            for (int i = delete.size() - 1; i >= 0; i--) {
                Path p = delete.get(i);
                if (Files.isDirectory(p, java.nio.file.LinkOption.NOFOLLOW_LINKS)) {
                    try (Stream<Path> left = Files.list(p)) {
                        if (left.findAny().isPresent()) {
                            continue;
                        }
                    }
                }
                Files.delete(p);
            }
        }
    }

    /** A file of the record store (javax.microedition.rms.RecordStore), or its scratch copy. */
    private static boolean isRecordStore(String name) {
        return name.startsWith("store-") && (name.endsWith(".rms") || name.endsWith(".rms.new"));
    }

    private static String digest(byte[] bytes) {
        try {
            byte[] d = MessageDigest.getInstance("SHA-1").digest(bytes);
            StringBuilder b = new StringBuilder();
            for (byte x : d) {
                b.append(Character.forDigit((x >> 4) & 15, 16)).append(Character.forDigit(x & 15, 16));
            }
            return b.toString();
        } catch (NoSuchAlgorithmException e) {
            throw new IllegalStateException(e);
        }
    }

    /** A compilation that failed on the game's own sources. */
    static final class CompileFailure extends GameException {
        private static final long serialVersionUID = 1L;

        CompileFailure(String message) {
            super(message);
        }
    }
}
