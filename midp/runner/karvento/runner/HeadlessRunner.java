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
 *      [--press TICK:CODE] [--release TICK:CODE] [--command TICK:LABEL] [--state TICK] [--shot TICK:FILE.png]
 *      [--records DIR] [--platform NAME] [--keyboard nokia|siemens|motorola]
 * </pre>
 * --platform is the phone's microedition.platform, and its maker's key codes
 * are the ones getGameAction and getKeyName know, unless --keyboard names
 * another maker's keys. --command chooses the shown canvas's command of that
 * label, as a phone's soft key under it would.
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
        final String command;

        KeyEvent(boolean press, int code) {
            this.press = press;
            this.code = code;
            this.command = null;
        }

        KeyEvent(String command) {
            this.press = false;
            this.code = 0;
            this.command = command;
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
        return run(args, out, null, new int[] {240, 320});
    }

    /**
     * With a game given (a copy for a computer, PcGame) the options name no
     * other; its screen size is the default one.
     */
    static int run(String[] args, PrintStream out, GameLoader.Opener given, int[] defaultSize) throws GameException {
        String project = null;
        String classes = null;
        String res = null;
        String jar = null;
        String build = null;
        String sources = null;
        int[] size = defaultSize;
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
                case "--platform": System.setProperty("microedition.platform", v); break;
                case "--keyboard": System.setProperty("karvento.keyboard", v); break;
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
                case "--command": {
                    int colon = v.indexOf(':');
                    if (colon < 0) {
                        throw new GameException("Нужно ТАКТ:НАДПИСЬ в --command " + v + ".");
                    }
                    keys.computeIfAbsent(number(v.substring(0, colon), a), t -> new ArrayList<KeyEvent>())
                            .add(new KeyEvent(v.substring(colon + 1)));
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
        if (given != null && (project != null || classes != null || res != null || jar != null)) {
            throw new GameException("Игра уже в этом файле: --project, --classes, --res и --jar не нужны.");
        }
        GameLoader.Opener opener = given != null ? given : GameLoader.fromOptions(project, classes, res, jar, build, sources);
        GameSession game = new GameSession(opener.open(), size[0], size[1]);
        for (int t = 0; t < ticks; t++) {
            SoundLog.setTick(t);
            List<KeyEvent> now = keys.get(t);
            if (now != null) {
                for (KeyEvent k : now) {
                    if (k.command != null) {
                        command(game, k.command);
                    } else if (k.press) {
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

    private static void command(GameSession game, String label) throws GameException {
        for (javax.microedition.lcdui.Command c : game.canvas().hostCommands()) {
            if (c.getLabel().equals(label)) {
                game.canvas().hostCommand(c);
                return;
            }
        }
        throw new GameException("У экрана игры нет команды \"" + label + "\".");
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
