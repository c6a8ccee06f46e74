package karvento.runner;

import javax.microedition.media.SoundLog;
import java.awt.GraphicsEnvironment;
import java.awt.image.BufferedImage;
import java.io.BufferedReader;
import java.io.File;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.OutputStream;
import java.io.PrintStream;
import java.lang.reflect.InvocationTargetException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;
import javax.swing.SwingUtilities;

/**
 * The preview window kept for the program's life: one JVM that plays each
 * new game in the same window, so that a preview costs a compilation of
 * what changed and the game's own start, not a JVM and a window toolkit.
 *
 * <pre>
 * java -cp midp.jar karvento.runner.PreviewService
 * </pre>
 * Requests come on standard input, one a line; answers go to standard
 * output, which carries nothing else (the game's own prints are dropped):
 * <pre>
 * play N          then N lines, the options of PreviewWindow (--project DIR
 *                 --build DIR --sources A.java/B.java --size WxH [--scale S]),
 *                 and --records DIR, --shot FILE.png (the first frame as a picture)
 *    -> started   once the new game's first frame is on the screen
 *    -> failed B  then B bytes of UTF-8: why the game could not be shown
 * hide            as the window's close: the game stops, the window hides
 *    -> hidden
 * </pre>
 * The end of standard input (the program closed or died) ends the JVM.
 * Each game gets a fresh class loader over its classes; our MIDP layer and
 * this runner stay loaded beneath it, so nothing of the last game is left.
 */
public final class PreviewService {
    private final OutputStream answers;
    private final Object answerLock = new Object();
    // Which play an answer belongs to; one answer per play.
    private int play;
    private boolean answered = true;
    private PreviewWindow view; // on the window's thread only

    private PreviewService(OutputStream answers) {
        this.answers = answers;
    }

    public static void main(String[] args) throws IOException {
        OutputStream answers = new FileOutputStream(FileDescriptor.out);
        // What a game prints would break the answers or, unread, fill a pipe and stop the game.
        PrintStream nowhere = new PrintStream(OutputStream.nullOutputStream(), true, StandardCharsets.UTF_8);
        System.setOut(nowhere);
        System.setErr(nowhere);
        // The player hears the game; without an audio device it stays silent.
        SoundLog.audio(true);
        new PreviewService(answers).serve(new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8)));
        System.exit(0);
    }

    private void serve(BufferedReader in) throws IOException {
        for (String line = in.readLine(); line != null; line = in.readLine()) {
            if (line.equals("hide")) {
                onWindowThread(() -> {
                    if (view != null) {
                        view.closeWindow();
                    }
                });
                answer(null, "hidden", null);
            } else if (line.startsWith("play ")) {
                int count;
                try {
                    count = Integer.parseInt(line.substring(5).trim());
                } catch (NumberFormatException e) {
                    return;
                }
                List<String> options = new ArrayList<String>();
                for (int i = 0; i < count; i++) {
                    String option = in.readLine();
                    if (option == null) {
                        return;
                    }
                    options.add(option);
                }
                play(options);
            } else {
                return; // not our program on the other end
            }
        }
    }

    private void play(List<String> options) {
        final int thisPlay;
        synchronized (answerLock) {
            thisPlay = ++play;
            answered = false;
        }
        try {
            Options o = Options.parse(options);
            // One game at a time: the new one compiles into the folder the old one plays from.
            stopGame();
            // Each game keeps its records with its project, as a phone keeps them with the game.
            System.setProperty(javax.microedition.rms.RecordStore.FOLDER_PROPERTY,
                    o.records != null ? o.records : GameLoader.recordsOf(new File(o.project)).getPath());
            final GameLoader.Opener opener = GameLoader.fromOptions(o.project, null, null, null, o.build, o.sources);
            final File shot = o.shot;
            final PreviewWindow.Watcher watcher = new PreviewWindow.Watcher() {
                @Override
                public void firstFrame(BufferedImage frame) {
                    String failure = null;
                    if (shot != null) {
                        try {
                            ImageIO.write(frame, "png", shot);
                        } catch (IOException e) {
                            failure = "Не удалось записать кадр в " + shot + ": " + e.getMessage();
                        }
                    }
                    if (failure != null) {
                        answer(thisPlay, "failed", failure);
                    } else {
                        answer(thisPlay, "started", null);
                    }
                }

                @Override
                public void failed(String message) {
                    gameFailed(thisPlay, message);
                }

                @Override
                public void closed() {
                    // Nothing went wrong: the player did not wait for the game.
                    answer(thisPlay, "started", null);
                }
            };
            SwingUtilities.invokeLater(() -> {
                try {
                    if (GraphicsEnvironment.isHeadless()) {
                        throw new GameException("Для окна просмотра нужен экран: переменная DISPLAY не задана.");
                    }
                    if (view == null) {
                        view = PreviewWindow.openKept(o.width, o.height, o.scale, new Forwarding());
                    }
                    current = watcher;
                    view.play(opener, o.width, o.height, o.scale);
                } catch (GameException e) {
                    watcher.failed(e.getMessage());
                } catch (Throwable e) {
                    // A JDK without its window part, or no X server: named for the program to explain.
                    watcher.failed(e.toString());
                }
            });
        } catch (GameException e) {
            gameFailed(thisPlay, e.getMessage());
        }
        // The next request is read at once, though the program asks only
        // after this answer: the end of the input must end the JVM even
        // while a game never shows.
    }

    // The watcher of the game now in the window; on the window's thread only.
    private PreviewWindow.Watcher current;

    /** Passes the window's news to the watcher of the game it is about. */
    private final class Forwarding implements PreviewWindow.Watcher {
        @Override
        public void firstFrame(BufferedImage frame) {
            if (current != null) {
                current.firstFrame(frame);
            }
        }

        @Override
        public void failed(String message) {
            if (current != null) {
                current.failed(message);
            }
        }

        @Override
        public void closed() {
            if (current != null) {
                current.closed();
            }
        }
    }

    /**
     * Before the game showed, the program says why and the window goes, as a
     * window that never opened would; afterwards the window says it.
     */
    private void gameFailed(int which, String message) {
        final boolean toldTheProgram = answer(which, "failed", message);
        SwingUtilities.invokeLater(() -> {
            if (view == null) {
                return;
            }
            if (toldTheProgram) {
                view.closeWindow();
            } else {
                view.tell(message);
            }
        });
    }

    /** Sends the answer of play which (null: an answer of its own); false when that play already had one. */
    private boolean answer(Integer which, String head, String body) {
        synchronized (answerLock) {
            if (which != null) {
                if (which != play || answered) {
                    return false;
                }
                answered = true;
            }
            try {
                byte[] text = body == null ? new byte[0] : body.getBytes(StandardCharsets.UTF_8);
                String line = body == null ? head + "\n" : head + " " + text.length + "\n";
                answers.write(line.getBytes(StandardCharsets.US_ASCII));
                answers.write(text);
                answers.flush();
            } catch (IOException e) {
                // The program is gone; the end of standard input ends us next.
            }
            return true;
        }
    }

    /** Ends the game in the window and waits (off the window's thread) for its threads. */
    private void stopGame() {
        final List<Thread> threads = new ArrayList<Thread>();
        onWindowThread(() -> {
            if (view != null) {
                threads.addAll(view.stopGame());
            }
        });
        PreviewWindow.endThreads(threads);
        SoundLog.silenceAll();
    }

    private static void onWindowThread(Runnable r) {
        try {
            SwingUtilities.invokeAndWait(r);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        } catch (InvocationTargetException e) {
            // The window could not do it; the next play reports what is wrong.
        }
    }

    /** A play request's options. */
    private static final class Options {
        String project;
        String build;
        String sources;
        String records;
        File shot;
        int width = 240;
        int height = 320;
        int scale;

        static Options parse(List<String> args) throws GameException {
            Options o = new Options();
            for (int i = 0; i < args.size(); i += 2) {
                if (i + 1 >= args.size()) {
                    throw new GameException("После " + args.get(i) + " не хватает значения.");
                }
                String v = args.get(i + 1);
                switch (args.get(i)) {
                    case "--project": o.project = v; break;
                    case "--build": o.build = v; break;
                    case "--sources": o.sources = v; break;
                    case "--records": o.records = v; break;
                    case "--shot": o.shot = new File(v); break;
                    case "--size": {
                        int[] wh = GameLoader.parseSize(v);
                        o.width = wh[0];
                        o.height = wh[1];
                        break;
                    }
                    case "--scale": o.scale = PreviewWindow.scaleOption(v); break;
                    default: throw new GameException("Неизвестный параметр " + args.get(i) + ".");
                }
            }
            if (o.project == null) {
                throw new GameException("Не указана папка проекта (--project).");
            }
            return o;
        }
    }
}
