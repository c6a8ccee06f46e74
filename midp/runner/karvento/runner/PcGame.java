package karvento.runner;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.net.MalformedURLException;
import java.net.URISyntaxException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.security.CodeSource;
import java.util.Arrays;
import java.util.Properties;

/**
 * The entry of a game's copy for a computer (bin/NAME-pc.jar, made by
 * «Собрать для компьютера»): our MIDP layer and this runner at the JAR's
 * root, the phone build's game under game/, and PROPERTIES naming the game,
 * its screen and the folder of its records.
 *
 * <pre>
 * java -jar NAME-pc.jar [--scale 1..4] [--report-start]
 * java -jar NAME-pc.jar --headless [--ticks N] [headless runner options]
 * </pre>
 * The window is the preview's, titled with the game's name. The records
 * (the best score) are kept in the folder .karvento-games/STORE of the
 * user's home, as the preview keeps them in the project's folder.
 */
public final class PcGame {
    static final String PROPERTIES = "karvento-pc.properties";
    static final String GAME_FOLDER = "game/";
    static final String RECORDS_FOLDER = ".karvento-games";

    private PcGame() {
    }

    public static void main(String[] args) {
        try {
            Properties p = properties();
            int[] size = GameLoader.parseSize(p.getProperty("size", "240x320"));
            String name = p.getProperty("name", "");
            String store = p.getProperty("store", "game");
            if (store.isEmpty() || store.contains("/") || store.contains("\\") || store.startsWith(".")) {
                throw new GameException("Неверная папка рекордов \"" + store + "\" в " + PROPERTIES + ".");
            }
            if (System.getProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY) == null) {
                File folder = new File(new File(System.getProperty("user.home"), RECORDS_FOLDER), store);
                System.setProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY, folder.getPath());
            }
            final File jar = ownJar();
            final URL game = gameFolder(jar);
            GameLoader.Opener opener = () -> new URLClassLoader(new URL[] {game}, PcGame.class.getClassLoader());
            if (args.length > 0 && args[0].equals("--headless")) {
                PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
                System.setProperty("java.awt.headless", "true");
                try {
                    SoundNames.registerJar(jar, GAME_FOLDER);
                } catch (IOException e) {
                    throw new GameException("Не удалось прочитать звуки игры: " + e.getMessage());
                }
                System.exit(HeadlessRunner.run(Arrays.copyOfRange(args, 1, args.length), out, opener, size));
            }
            int scale = 0;
            for (int i = 0; i < args.length; i++) {
                if (args[i].equals("--report-start")) {
                    PreviewWindow.reportingStart = true;
                } else if (args[i].equals("--scale") && i + 1 < args.length) {
                    scale = PreviewWindow.scaleOption(args[++i]);
                } else {
                    throw new GameException("Неизвестный параметр " + args[i]
                            + ". Игра запускается так: java -jar ИГРА.jar");
                }
            }
            if (!name.isEmpty()) {
                PreviewWindow.title = name;
            }
            PreviewWindow.start(opener, size[0], size[1], scale);
        } catch (GameException e) {
            PreviewWindow.fail(e.getMessage());
        }
    }

    private static Properties properties() throws GameException {
        Properties p = new Properties();
        try (InputStream in = PcGame.class.getClassLoader().getResourceAsStream(PROPERTIES)) {
            if (in == null) {
                throw new GameException("В файле игры нет " + PROPERTIES + ": он собран не программой Karvento.");
            }
            p.load(new InputStreamReader(in, StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw new GameException("Не удалось прочитать " + PROPERTIES + ": " + e.getMessage());
        }
        return p;
    }

    /** The JAR this class came from. */
    private static File ownJar() throws GameException {
        CodeSource source = PcGame.class.getProtectionDomain().getCodeSource();
        if (source == null || source.getLocation() == null) {
            throw new GameException("Не удалось найти файл игры.");
        }
        try {
            File jar = new File(source.getLocation().toURI());
            if (!jar.isFile()) {
                throw new GameException("Игру нужно запускать из её файла: java -jar ИГРА.jar");
            }
            return jar;
        } catch (URISyntaxException | IllegalArgumentException e) {
            throw new GameException("Неверный путь к файлу игры: " + e.getMessage());
        }
    }

    /** The game's classes and pictures: the folder game/ inside the JAR. */
    private static URL gameFolder(File jar) throws GameException {
        try {
            return new URL("jar:" + jar.toURI().toURL() + "!/" + GAME_FOLDER);
        } catch (MalformedURLException e) {
            throw new GameException("Неверный путь к файлу игры: " + e.getMessage());
        }
    }
}
