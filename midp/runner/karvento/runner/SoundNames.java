package karvento.runner;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Enumeration;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;
import javax.microedition.media.SoundLog;

/**
 * Names the game's sound files in the sound record: a player gets only the
 * bytes of its sound, so the record knows it by them ("coin.wav").
 */
final class SoundNames {
    private SoundNames() {
    }

    static void register(String project, String res, String jar) throws GameException {
        try {
            if (jar != null) {
                registerJar(new File(jar), "");
                return;
            }
            File folder = res != null ? new File(res) : project != null ? new File(project, "res") : null;
            File[] files = folder == null ? null : folder.listFiles();
            if (files == null) {
                return;
            }
            for (File f : files) {
                if (f.isFile() && isSound(f.getName())) {
                    SoundLog.name(Files.readAllBytes(f.toPath()), f.getName());
                }
            }
        } catch (IOException e) {
            throw new GameException("Не удалось прочитать звуки игры: " + e.getMessage());
        }
    }

    /** The sounds of a JAR's folder (a copy for a computer keeps the game under "game/"). */
    static void registerJar(File jar, String folder) throws IOException {
        try (JarFile file = new JarFile(jar)) {
            for (Enumeration<JarEntry> e = file.entries(); e.hasMoreElements();) {
                JarEntry entry = e.nextElement();
                String name = entry.getName();
                if (name.startsWith(folder) && isSound(name)) {
                    SoundLog.name(file.getInputStream(entry).readAllBytes(), name.substring(folder.length()));
                }
            }
        }
    }

    private static boolean isSound(String name) {
        return name.endsWith(".wav") || name.endsWith(".mid");
    }
}
