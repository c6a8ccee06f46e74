package karvento.runner;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import javax.tools.JavaCompiler;
import javax.tools.ToolProvider;

/**
 * Finds a game's classes and pictures: compiled classes and a resource
 * folder, the game's JAR as the phone build packs it, or a project folder
 * whose src is compiled here (sources in Windows-1251) and whose res holds
 * the pictures.
 */
final class GameLoader {
    private GameLoader() {
    }

    /** A class loader over the game's classes and resources, with our MIDP classes as parent. */
    static ClassLoader open(File classes, File res) throws GameException {
        List<URL> urls = new ArrayList<URL>();
        try {
            urls.add(classes.toURI().toURL());
            if (res != null) {
                if (!res.isDirectory()) {
                    throw new GameException("Папка ресурсов игры не найдена: " + res);
                }
                urls.add(res.toURI().toURL());
            }
        } catch (MalformedURLException e) {
            throw new GameException("Неверный путь: " + e.getMessage());
        }
        return new URLClassLoader(urls.toArray(new URL[0]), GameLoader.class.getClassLoader());
    }

    /** Compiles every .java file of src into a fresh temporary folder and returns that folder. */
    static File compile(File src) throws GameException {
        if (!src.isDirectory()) {
            throw new GameException("Папка исходных текстов игры не найдена: " + src);
        }
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        if (javac == null) {
            throw new GameException("Компилятор Java не найден: нужен JDK, а не только JRE.");
        }
        List<String> args = new ArrayList<String>();
        try {
            Path out = Files.createTempDirectory("karvento-game");
            out.toFile().deleteOnExit();
            args.add("-encoding");
            args.add("Cp1251");
            args.add("-nowarn");
            args.add("-classpath");
            args.add(System.getProperty("java.class.path"));
            args.add("-d");
            args.add(out.toString());
            try (Stream<Path> files = Files.list(src.toPath())) {
                files.filter(p -> p.getFileName().toString().endsWith(".java")).sorted()
                        .forEach(p -> args.add(p.toString()));
            }
            if (args.size() == 8) {
                throw new GameException("В папке " + src + " нет исходных текстов игры.");
            }
            ByteArrayOutputStream messages = new ByteArrayOutputStream();
            int rc = javac.run(null, messages, messages, args.toArray(new String[0]));
            if (rc != 0) {
                throw new GameException("Игра не компилируется:\n" + messages.toString());
            }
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

    /**
     * Options shared by the runner and the preview: --project DIR, --jar FILE,
     * or --classes DIR with --res DIR, or none when the game is on the class path.
     */
    static ClassLoader fromOptions(String project, String classes, String res, String jar) throws GameException {
        if (jar != null) {
            if (project != null || classes != null || res != null) {
                throw new GameException("Параметр --jar не сочетается с --project, --classes и --res.");
            }
            return openJar(new File(jar));
        }
        if (project != null) {
            File dir = new File(project);
            File built = compile(new File(dir, "src"));
            return open(built, new File(dir, "res"));
        }
        if (classes == null) {
            // The game's classes and pictures are on the class path beside midp.jar.
            if (res != null) {
                throw new GameException("Параметр --res нужен только вместе с --classes.");
            }
            ClassLoader own = GameLoader.class.getClassLoader();
            if (own.getResource("qorn.class") == null) {
                throw new GameException("Игра не найдена: укажите --project ПАПКА, --classes ПАПКА"
                        + " или положите классы игры в путь классов.");
            }
            return own;
        }
        return open(new File(classes), res == null ? null : new File(res));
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
