package karvento.runner;

import javax.microedition.media.SoundLog;
import java.io.File;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeMap;
import javax.imageio.ImageIO;

/**
 * Runs a compiled game without a display for a number of 10-ms ticks, with
 * scripted key presses and releases, and writes screenshots and state text.
 *
 * <pre>
 * java -cp midp.jar karvento.runner.HeadlessRunner
 *      [--project DIR [--build DIR] [--sources A.java/B.java] | --jar FILE | --classes DIR [--res DIR]] [--size 240x320] [--ticks N]
 *      [--press TICK:CODE] [--release TICK:CODE] [--state TICK] [--shot TICK:FILE.png] [--records DIR]
 * </pre>
 * The game's record store is kept in --records DIR, or with --project in the
 * project's preview/records folder; otherwise only for the run.
 * Without --project, --jar or --classes the game is taken from the class path.
 * With --build the project's classes are kept in that folder and only what
 * changed since the last run is compiled.
 * Key events of a tick reach the game before that tick's step; states and
 * screenshots show the game after it. Without --state the state after the
 * last tick is printed. Key codes are the phone's: 48..57 digits, 42 '*',
 * 35 '#', -1 up, -2 down, -3 left, -4 right, -5 select, -6 and -7 soft keys.
 */
public final class HeadlessRunner {
    private HeadlessRunner() {
    }

    private static final class KeyEvent {
        final boolean press;
        final int code;

        KeyEvent(boolean press, int code) {
            this.press = press;
            this.code = code;
        }
    }

    public static void main(String[] args) {
        // Russian messages must survive a console without a locale (as under CTest).
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        PrintStream err = new PrintStream(System.err, true, StandardCharsets.UTF_8);
        System.setProperty("java.awt.headless", "true");
        try {
            System.exit(run(args, out));
        } catch (GameException e) {
            err.println(e.getMessage());
            System.exit(1);
        }
    }

    static int run(String[] args, PrintStream out) throws GameException {
        String project = null;
        String classes = null;
        String res = null;
        String jar = null;
        String build = null;
        String sources = null;
        int[] size = {240, 320};
        int ticks = 1;
        TreeMap<Integer, List<KeyEvent>> keys = new TreeMap<Integer, List<KeyEvent>>();
        List<Integer> states = new ArrayList<Integer>();
        TreeMap<Integer, List<String>> shots = new TreeMap<Integer, List<String>>();
        for (int i = 0; i < args.length; i++) {
            String a = args[i];
            if (i + 1 >= args.length) {
                throw new GameException("После " + a + " не хватает значения.");
            }
            String v = args[++i];
            switch (a) {
                case "--project": project = v; break;
                case "--classes": classes = v; break;
                case "--res": res = v; break;
                case "--jar": jar = v; break;
                case "--build": build = v; break;
                case "--sources": sources = v; break;
                case "--records": System.setProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY, v); break;
                case "--size": size = GameLoader.parseSize(v); break;
                case "--ticks": ticks = number(v, a); break;
                case "--press":
                case "--release": {
                    int colon = v.indexOf(':');
                    if (colon < 0) {
                        throw new GameException("Нужно ТАКТ:КОД в " + a + " " + v + ".");
                    }
                    int tick = number(v.substring(0, colon), a);
                    int code = keyCode(v.substring(colon + 1), a);
                    keys.computeIfAbsent(tick, t -> new ArrayList<KeyEvent>())
                            .add(new KeyEvent(a.equals("--press"), code));
                    break;
                }
                case "--state": states.add(number(v, a)); break;
                case "--shot": {
                    int colon = v.indexOf(':');
                    if (colon < 0) {
                        throw new GameException("Нужно ТАКТ:ФАЙЛ в --shot " + v + ".");
                    }
                    shots.computeIfAbsent(number(v.substring(0, colon), a), t -> new ArrayList<String>())
                            .add(v.substring(colon + 1));
                    break;
                }
                default:
                    throw new GameException("Неизвестный параметр " + a + ".");
            }
        }
        if (states.isEmpty()) {
            states.add(ticks - 1);
        }
        // Every sound is recorded with its tick; none is played aloud.
        SoundLog.record(true);
        SoundNames.register(project, res, jar);
        GameSession game = new GameSession(GameLoader.fromOptions(project, classes, res, jar, build, sources).open(), size[0], size[1]);
        for (int t = 0; t < ticks; t++) {
            SoundLog.setTick(t);
            List<KeyEvent> now = keys.get(t);
            if (now != null) {
                for (KeyEvent k : now) {
                    if (k.press) {
                        game.canvas().hostKeyPressed(k.code);
                    } else {
                        game.canvas().hostKeyReleased(k.code);
                    }
                }
            }
            game.step();
            if (states.contains(t)) {
                out.print(game.stateText(t));
            }
            List<String> files = shots.get(t);
            if (files != null) {
                for (String f : files) {
                    try {
                        if (!ImageIO.write(game.screenshot(), "png", new File(f))) {
                            throw new IOException("PNG");
                        }
                    } catch (IOException e) {
                        throw new GameException("Не удалось записать снимок экрана " + f + ": " + e.getMessage());
                    }
                }
            }
        }
        return 0;
    }

    private static int keyCode(String text, String option) throws GameException {
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            throw new GameException("Неверный код клавиши \"" + text + "\" в " + option + ".");
        }
    }

    private static int number(String text, String option) throws GameException {
        try {
            int n = Integer.parseInt(text.trim());
            if (n >= 0) {
                return n;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new GameException("Неверное число \"" + text + "\" в " + option + ".");
    }
}
