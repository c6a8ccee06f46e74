package karvento.runner;

import java.io.File;
import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Set;
import java.util.TreeSet;

/**
 * Finds a game's classes and pictures: compiled classes and a resource
 * folder, the game's JAR as the phone build packs it, or a project folder
 * whose src is compiled here (sources in Windows-1251) and whose res holds
 * the pictures.
 */
final class GameLoader {
    private GameLoader() {
    }

    /**
     * Finds the game's pictures and data in a resource folder but never a
     * class: res is the user's folder, and a class left or planted there
     * would be found by name the way the canvas finds its levels.
     */
    private static final class ResourcesOnly extends URLClassLoader {
        ResourcesOnly(URL res, ClassLoader parent) {
            super(new URL[] {res}, parent);
        }

        @Override
        protected Class<?> findClass(String name) throws ClassNotFoundException {
            throw new ClassNotFoundException(name);
        }

        @Override
        public URL findResource(String name) {
            return name.endsWith(".class") ? null : super.findResource(name);
        }

        @Override
        public java.util.Enumeration<URL> findResources(String name) throws IOException {
            return name.endsWith(".class") ? java.util.Collections.<URL>emptyEnumeration() : super.findResources(name);
        }
    }

    /** A class loader over the game's classes and resources, with our MIDP classes as parent. */
    static ClassLoader open(File classes, File res) throws GameException {
        try {
            ClassLoader parent = GameLoader.class.getClassLoader();
            if (res != null) {
                if (!res.isDirectory()) {
                    throw new GameException("Папка ресурсов игры не найдена: " + res);
                }
                parent = new ResourcesOnly(res.toURI().toURL(), parent);
            }
            return new URLClassLoader(new URL[] {classes.toURI().toURL()}, parent);
        } catch (MalformedURLException e) {
            throw new GameException("Неверный путь: " + e.getMessage());
        }
    }

    /** Compiles the chosen .java files of src into a fresh temporary folder and returns that folder. */
    static File compile(File src, Set<String> only) throws GameException {
        try {
            Path out = Files.createTempDirectory("karvento-game");
            out.toFile().deleteOnExit();
            IncrementalCompiler.compile(src, out.toFile(), System.getProperty("java.class.path"), only);
            return out.toFile();
        } catch (IOException e) {
            throw new GameException("Не удалось скомпилировать игру: " + e.getMessage());
        }
    }

    /** A class loader over the game's JAR, classes and pictures alike, with our MIDP classes as parent. */
    static ClassLoader openJar(File jar) throws GameException {
        if (!jar.isFile()) {
            throw new GameException("Файл игры не найден: " + jar);
        }
        try {
            return new URLClassLoader(new URL[] {jar.toURI().toURL()}, GameLoader.class.getClassLoader());
        } catch (MalformedURLException e) {
            throw new GameException("Неверный путь: " + e.getMessage());
        }
    }

    /** Makes a fresh class loader over the game each time: a restarted game starts from its first state. */
    interface Opener {
        ClassLoader open() throws GameException;
    }

    /**
     * Options shared by the runner and the preview: --project DIR (with
     * --build DIR: the classes are kept there between runs and only what
     * changed is compiled again; with --sources A.java/B.java only those
     * files of src are compiled, as the program that converted them says),
     * --jar FILE, or --classes DIR with --res DIR, or none when the game is
     * on the class path.
     */
    static Opener fromOptions(String project, String classes, String res, String jar, String build, String sources)
            throws GameException {
        if (build != null && project == null) {
            throw new GameException("Параметр --build нужен только вместе с --project.");
        }
        if (sources != null && project == null) {
            throw new GameException("Параметр --sources нужен только вместе с --project.");
        }
        Set<String> only = null;
        if (sources != null) {
            only = new TreeSet<String>(Arrays.asList(sources.split("/")));
        }
        if (jar != null) {
            if (project != null || classes != null || res != null) {
                throw new GameException("Параметр --jar не сочетается с --project, --classes и --res.");
            }
            final File file = new File(jar);
            openJar(file);
            return () -> openJar(file);
        }
        if (project != null) {
            if (classes != null || res != null) {
                throw new GameException("Параметр --project не сочетается с --classes и --res.");
            }
            File dir = new File(project);
            // The game's record store (its best score) is kept with the project, apart from the classes.
            if (System.getProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY) == null) {
                System.setProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY, recordsOf(dir).getPath());
            }
            final File built;
            if (build != null) {
                built = new File(build);
                IncrementalCompiler.compile(new File(dir, "src"), built, System.getProperty("java.class.path"), only);
            } else {
                built = compile(new File(dir, "src"), only);
            }
            final File pictures = new File(dir, "res");
            open(built, pictures);
            return () -> open(built, pictures);
        }
        if (classes == null) {
            // The game's classes and pictures are on the class path beside midp.jar.
            if (res != null) {
                throw new GameException("Параметр --res нужен только вместе с --classes.");
            }
            final ClassLoader own = GameLoader.class.getClassLoader();
            if (own.getResource("qorn.class") == null) {
                throw new GameException("Игра не найдена: укажите --project ПАПКА, --classes ПАПКА"
                        + " или положите классы игры в путь классов.");
            }
            return () -> own;
        }
        final File classFolder = new File(classes);
        final File resFolder = res == null ? null : new File(res);
        open(classFolder, resFolder);
        return () -> open(classFolder, resFolder);
    }

    /**
     * The folder of a project's record stores, preview/records. Stores kept
     * by earlier versions in preview itself, among the classes, are moved
     * there the first time: a class folder emptied for a new layer must
     * never meet the player's records, nor lose them. A store already in
     * the records folder is the newer one and stays.
     */
    static File recordsOf(File project) throws GameException {
        File preview = new File(project, "preview");
        File records = new File(preview, "records");
        File[] old = preview.listFiles((d, n) -> n.startsWith("store-") && n.endsWith(".rms"));
        if (old == null || old.length == 0) {
            return records;
        }
        try {
            Files.createDirectories(records.toPath());
            for (File f : old) {
                Path target = records.toPath().resolve(f.getName());
                if (Files.isRegularFile(f.toPath(), java.nio.file.LinkOption.NOFOLLOW_LINKS) && !Files.exists(target)) {
                    Files.move(f.toPath(), target, java.nio.file.StandardCopyOption.ATOMIC_MOVE);
                }
            }
        } catch (IOException e) {
            throw new GameException("Не удалось перенести записи игры в папку " + records + ": " + e.getMessage());
        }
        return records;
    }

    static int[] parseSize(String text) throws GameException {
        String[] parts = text.toLowerCase().split("x");
        try {
            if (parts.length == 2) {
                int w = Integer.parseInt(parts[0].trim());
                int h = Integer.parseInt(parts[1].trim());
                if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
                    return new int[] {w, h};
                }
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new GameException("Неверный размер экрана \"" + text + "\": нужно ШИРИНАxВЫСОТА, например 240x320.");
    }
}
