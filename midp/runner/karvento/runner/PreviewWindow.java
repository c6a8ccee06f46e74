package karvento.runner;

import javax.microedition.media.SoundLog;
import java.awt.BorderLayout;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.GraphicsEnvironment;
import java.awt.Rectangle;
import java.awt.RenderingHints;
import java.awt.event.InputEvent;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.midlet.MIDlet;
import javax.swing.ButtonGroup;
import javax.swing.JCheckBoxMenuItem;
import javax.swing.JFrame;
import javax.swing.JMenu;
import javax.swing.JMenuBar;
import javax.swing.JMenuItem;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.JRadioButtonMenuItem;
import javax.swing.KeyStroke;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * Plays a game in a desktop window, the phone's screen scaled ×1 to ×4
 * (nearest neighbour, the largest that fits the screen at start, then as
 * chosen in the "Масштаб" menu), in real time.
 *
 * <pre>
 * java -cp midp.jar karvento.runner.PreviewWindow
 *      [--project DIR [--build DIR] [--sources A.java/B.java] | --jar FILE | --classes DIR [--res DIR]]
 *      [--size 240x320 | WIDTH HEIGHT] [--scale 1..4] [--report-start]
 * </pre>
 * With --project the sources in DIR/src are compiled first (into --build DIR,
 * where they are kept and only what changed is compiled again) and the
 * pictures come from DIR/res; --jar plays the game's JAR as the phone build
 * made it; without any of them the game's classes and pictures are taken
 * from the class path (java -cp midp.jar:classes:res ...).
 * With --report-start the line FIRST_FRAME_LINE goes to standard output when
 * the game's first frame is on the screen, and a failure before it is only
 * printed (exit status 1): the program that started the preview shows it.
 * Keys: the arrows and Enter are the phone's navigation keys and select (the
 * game moves the player with them as with 2, 4, 6, 8 and fires with 5),
 * digits are digits, * and # themselves, F1 and F2 the left and right soft
 * keys; Escape chooses the game's exit command; P pauses and resumes, R
 * starts the game again.
 * The program keeps one such window in a JVM of its own (PreviewService):
 * there the window is reused for each new game, and closing it only hides it.
 */
public final class PreviewWindow extends JPanel {
    static final String FIRST_FRAME_LINE = "karvento-preview: first frame";
    static final int MAX_SCALE = 4;
    private static final long serialVersionUID = 1L;
    private static final int RELEASE_DELAY_MS = 30;
    // The game's threads see their stop at their next frame, some 50 ms away.
    private static final long GAME_END_WAIT_MS = 2000;
    private static final String PREVIEW_TITLE = "Просмотр игры";
    // The game's own name in a copy for a computer (PcGame); set before any window exists.
    static String title = PREVIEW_TITLE;
    private static final String KEYS = "Стрелки, 2 4 6 8 — движение · 5, Enter — выбор · F1, F2 — софт-клавиши"
            + " · 0–9 * # — цифры · P — пауза · R — заново · Esc — выход из игры";
    private static final String PAUSED_KEYS = "Пауза. P — продолжить, R — начать заново.";

    /** Told of each game's first frame on the screen and of a game that could not go on. */
    interface Watcher {
        void firstFrame(BufferedImage frame);

        void failed(String message);

        /** The player closed the window before the game's first frame. */
        void closed();
    }

    private int screenWidth;
    private int screenHeight;
    private GameLoader.Opener opener;
    private final Watcher watcher;
    // Kept by a PreviewService: closing hides the window and the JVM stays.
    private final boolean kept;
    private int scale;
    private volatile BufferedImage frame;
    private volatile Thread gameThread;
    private MIDlet midlet;
    private ClassLoader gameLoader;
    private boolean paused;
    // A resume or restart waits for the game's thread to end first.
    private boolean switching;
    // Counts the games shown: a restart waiting for the old game's thread
    // must not start it again once another game has taken the window.
    private int generation;
    private boolean reported;
    private volatile boolean firstFrameCame;
    private final Set<Integer> held = new HashSet<Integer>();
    private final Map<Integer, Timer> pendingRelease = new HashMap<Integer, Timer>();

    private JFrame window;
    private KeysLine keysLine;
    private JCheckBoxMenuItem pauseItem;
    private final JRadioButtonMenuItem[] scaleItems = new JRadioButtonMenuItem[MAX_SCALE + 1];

    private PreviewWindow(GameLoader.Opener opener, int width, int height, int scale, Watcher watcher, boolean kept) {
        this.opener = opener;
        screenWidth = width;
        screenHeight = height;
        this.scale = scale;
        this.watcher = watcher;
        this.kept = kept;
        setPreferredSize(new Dimension(width * scale, height * scale));
        setFocusable(true);
        addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                if (paused || switching) {
                    return;
                }
                if (e.getKeyCode() == KeyEvent.VK_ESCAPE) {
                    exitCommand();
                    return;
                }
                int code = phoneKey(e);
                if (code != 0) {
                    pressed(code);
                }
            }

            @Override
            public void keyReleased(KeyEvent e) {
                int code = phoneKey(e);
                if (code != 0) {
                    released(code);
                }
            }
        });
    }

    /** The phone key code for a desktop key, 0 for keys the phone does not have. */
    static int phoneKey(KeyEvent e) {
        // Ctrl and Alt with a key are the window's shortcuts (Ctrl+2 is a scale, not the digit).
        if ((e.getModifiersEx() & (InputEvent.CTRL_DOWN_MASK | InputEvent.ALT_DOWN_MASK | InputEvent.META_DOWN_MASK))
                != 0) {
            return 0;
        }
        switch (e.getKeyCode()) {
            case KeyEvent.VK_UP: return -1;
            case KeyEvent.VK_DOWN: return -2;
            case KeyEvent.VK_LEFT: return -3;
            case KeyEvent.VK_RIGHT: return -4;
            case KeyEvent.VK_ENTER: return -5;
            case KeyEvent.VK_F1: return -6;
            case KeyEvent.VK_F2: return -7;
            case KeyEvent.VK_MULTIPLY: return '*';
            default: break;
        }
        int k = e.getKeyCode();
        if (k >= KeyEvent.VK_0 && k <= KeyEvent.VK_9 && !e.isShiftDown()) {
            return '0' + (k - KeyEvent.VK_0);
        }
        if (k >= KeyEvent.VK_NUMPAD0 && k <= KeyEvent.VK_NUMPAD9) {
            return '0' + (k - KeyEvent.VK_NUMPAD0);
        }
        char c = e.getKeyChar();
        if (c == '*' || c == '#') {
            return c;
        }
        // Shift+8 and Shift+3 type * and # on most layouts; key releases carry no character.
        if (e.isShiftDown() && k == KeyEvent.VK_8) {
            return '*';
        }
        if (e.isShiftDown() && k == KeyEvent.VK_3) {
            return '#';
        }
        return 0;
    }

    /**
     * The largest scale up to MAX_SCALE at which the window fits into room;
     * extraHeight is what the window adds below and above the screen.
     */
    static int fittingScale(int width, int height, Rectangle room, int extraWidth, int extraHeight) {
        for (int s = MAX_SCALE; s > 1; s--) {
            if (width * s + extraWidth <= room.width && height * s + extraHeight <= room.height) {
                return s;
            }
        }
        return 1;
    }

    private Canvas canvas() {
        Displayable d = midlet == null ? null : Display.getDisplay(midlet).getCurrent();
        return d instanceof Canvas ? (Canvas) d : null;
    }

    /** Escape chooses the game's exit command, as the phone's soft key under it would. */
    private void exitCommand() {
        Canvas c = canvas();
        if (c == null) {
            return;
        }
        for (javax.microedition.lcdui.Command cmd : c.hostCommands()) {
            if (cmd.getCommandType() == javax.microedition.lcdui.Command.EXIT) {
                c.hostCommand(cmd);
                return;
            }
        }
    }

    private void pressed(int code) {
        Timer waiting = pendingRelease.remove(code);
        if (waiting != null) {
            // The desktop's key repeat sends release and press pairs: the key is still held.
            waiting.stop();
            return;
        }
        if (!held.add(code)) {
            return;
        }
        Canvas c = canvas();
        if (c != null) {
            c.hostKeyPressed(code);
        }
    }

    private void released(final int code) {
        if (!held.contains(code) || pendingRelease.containsKey(code)) {
            return;
        }
        Timer t = new Timer(RELEASE_DELAY_MS, e -> {
            pendingRelease.remove(code);
            held.remove(code);
            Canvas c = canvas();
            if (c != null) {
                c.hostKeyReleased(code);
            }
        });
        t.setRepeats(false);
        pendingRelease.put(code, t);
        t.start();
    }

    /** A paused or restarted game must not keep a key it saw pressed. */
    private void releaseAllKeys() {
        for (Timer t : pendingRelease.values()) {
            t.stop();
        }
        pendingRelease.clear();
        Canvas c = canvas();
        for (int code : held) {
            if (c != null) {
                c.hostKeyReleased(code);
            }
        }
        held.clear();
    }

    @Override
    protected void paintComponent(Graphics g) {
        super.paintComponent(g);
        BufferedImage f = frame;
        if (f == null) {
            return;
        }
        Graphics2D g2 = (Graphics2D) g;
        g2.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_NEAREST_NEIGHBOR);
        g2.drawImage(f, 0, 0, f.getWidth() * scale, f.getHeight() * scale, null);
        if (paused) {
            PauseSign.paint(g2, f.getWidth() * scale, f.getHeight() * scale);
        }
        reportFirstFrame(f);
    }

    private void reportFirstFrame(BufferedImage f) {
        if (!reported) {
            reported = true;
            watcher.firstFrame(f);
        }
    }

    private void show(BufferedImage next) {
        if (!SwingUtilities.isEventDispatchThread()) {
            gameThread = Thread.currentThread();
        }
        frame = next;
        repaint();
        if (!firstFrameCame) {
            firstFrameCame = true;
            // A window the desktop does not paint (on another workspace, say)
            // still has the game going: the frame counts once it came.
            SwingUtilities.invokeLater(() -> {
                final int game = generation;
                Timer late = new Timer(1000, e -> {
                    BufferedImage f = frame;
                    if (game == generation && f != null) {
                        reportFirstFrame(f);
                    }
                });
                late.setRepeats(false);
                late.start();
            });
        }
    }

    private void setScale(int s) {
        scale = s;
        scaleItems[s].setSelected(true);
        setPreferredSize(new Dimension(screenWidth * s, screenHeight * s));
        updateKeysLine();
        window.pack();
        repaint();
    }

    private void updateKeysLine() {
        // The line wraps at the screen's width, however wide the screen is
        // shown, and keeps the height of the longer text (KeysLine), so that
        // the window does not jump when the game pauses.
        keysLine.setWrapWidth(screenWidth * scale);
        keysLine.setText(paused ? PAUSED_KEYS : KEYS);
        window.setTitle(paused ? title + " — пауза" : title);
        repaint();
    }

    /** Runs then on the window's thread once the game's own thread has ended. */
    private void afterGameThread(final Runnable then) {
        switching = true;
        final int game = generation;
        final Thread t = gameThread;
        Thread waiter = new Thread(() -> {
            if (t != null) {
                try {
                    // The game's loop sees its stop at its next frame, some 50 ms away.
                    t.join(2000);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
            SwingUtilities.invokeLater(() -> {
                if (game != generation) {
                    return;
                }
                switching = false;
                then.run();
            });
        }, "preview-switch");
        waiter.setDaemon(true);
        waiter.start();
    }

    private void togglePause() {
        if (switching || midlet == null || midlet.hostIsDestroyed()) {
            pauseItem.setSelected(paused);
            return;
        }
        if (!paused) {
            releaseAllKeys();
            midlet.hostPause();
            paused = true;
            pauseItem.setSelected(true);
            updateKeysLine();
            return;
        }
        pauseItem.setSelected(false);
        afterGameThread(() -> {
            try {
                midlet.hostStart();
            } catch (Exception e) {
                watcher.failed("Игра остановилась при продолжении: " + e);
                return;
            }
            paused = false;
            updateKeysLine();
        });
    }

    private void restart() {
        if (switching || opener == null) {
            return;
        }
        releaseAllKeys();
        if (midlet != null) {
            midlet.hostDestroy();
        }
        afterGameThread(() -> {
            paused = false;
            pauseItem.setSelected(false);
            updateKeysLine();
            SoundLog.silenceAll();
            if (midlet != null) {
                // Games come one after another in a kept window: the old one's classes must be free to go.
                Display.hostForget(midlet);
            }
            try {
                startGame();
            } catch (GameException e) {
                watcher.failed(e.getMessage());
            }
        });
    }

    /** A new game from a fresh class loader: nothing is left of the previous one. */
    private void startGame() throws GameException {
        ClassLoader loader = opener.open();
        gameLoader = loader;
        Thread.currentThread().setContextClassLoader(loader);
        MIDlet game;
        try {
            game = (MIDlet) Class.forName("qorn", true, loader).getConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new GameException("Не удалось создать игру: " + e);
        }
        midlet = game;
        try {
            game.hostStart();
        } catch (Exception e) {
            throw new GameException("Игра остановилась при запуске: " + e);
        }
    }

    private JMenuBar menus() {
        JMenuBar bar = new JMenuBar();
        JMenu game = new JMenu("Игра");
        game.setMnemonic(KeyEvent.VK_U);
        pauseItem = new JCheckBoxMenuItem("Пауза");
        pauseItem.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_P, 0));
        pauseItem.setToolTipText("Остановить игру и продолжить с того же места");
        pauseItem.addActionListener(e -> togglePause());
        game.add(pauseItem);
        JMenuItem again = new JMenuItem("Начать заново");
        again.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_R, 0));
        again.setToolTipText("Запустить игру с первого уровня, как после установки на телефон");
        again.addActionListener(e -> restart());
        game.add(again);
        game.addSeparator();
        JMenuItem close = new JMenuItem("Закрыть окно");
        close.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_W, InputEvent.CTRL_DOWN_MASK));
        close.addActionListener(e -> closeWindow());
        game.add(close);
        bar.add(game);

        JMenu size = new JMenu("Масштаб");
        size.setMnemonic(KeyEvent.VK_V);
        ButtonGroup group = new ButtonGroup();
        for (int s = 1; s <= MAX_SCALE; s++) {
            final int chosen = s;
            JRadioButtonMenuItem item = new JRadioButtonMenuItem("×" + s);
            item.setAccelerator(KeyStroke.getKeyStroke(KeyEvent.VK_0 + s, InputEvent.CTRL_DOWN_MASK));
            item.setToolTipText("Каждая точка экрана телефона — квадрат " + s + "×" + s + " точек");
            item.setSelected(s == scale);
            item.addActionListener(e -> setScale(chosen));
            group.add(item);
            scaleItems[s] = item;
            size.add(item);
        }
        bar.add(size);
        return bar;
    }

    void closeWindow() {
        if (!kept) {
            if (midlet != null) {
                midlet.hostDestroy();
            }
            window.dispose();
            System.exit(0);
        }
        final java.util.List<Thread> threads = stopGame();
        SoundLog.silenceAll();
        window.setVisible(false);
        Thread ending = new Thread(() -> endThreads(threads), "preview-stop");
        ending.setDaemon(true);
        ending.start();
        if (!reported) {
            reported = true;
            watcher.closed();
        }
    }

    /**
     * Ends the game shown, on the window's thread, and returns the threads
     * it started (they took the game's class loader from the thread that
     * started it); the caller waits for them elsewhere. Nothing of the game
     * stays reachable from the layer, so its classes can go.
     */
    java.util.List<Thread> stopGame() {
        generation++;
        switching = false;
        releaseAllKeys();
        java.util.List<Thread> threads = new java.util.ArrayList<Thread>();
        if (midlet != null) {
            midlet.hostDestroy();
            Display.hostForget(midlet);
            midlet = null;
        }
        if (gameThread != null && gameThread != Thread.currentThread()) {
            threads.add(gameThread);
        }
        gameThread = null;
        ClassLoader old = gameLoader;
        gameLoader = null;
        Thread.currentThread().setContextClassLoader(PreviewWindow.class.getClassLoader());
        if (old != null) {
            for (Thread t : Thread.getAllStackTraces().keySet()) {
                if (t != Thread.currentThread() && t.getContextClassLoader() == old && !threads.contains(t)) {
                    threads.add(t);
                }
            }
        }
        return threads;
    }

    /**
     * Waits a while for a stopped game's threads. One that ignores the stop
     * is woken from its sleep or wait, which ends most loops, and one that
     * still goes on (a timer the game never cancelled) is stopped outright:
     * its classes are thrown away, so nothing it leaves half done matters.
     */
    @SuppressWarnings({"deprecation", "removal"})
    static void endThreads(java.util.List<Thread> threads) {
        long deadline = System.currentTimeMillis() + GAME_END_WAIT_MS;
        for (Thread t : threads) {
            try {
                t.join(Math.max(1, deadline - System.currentTimeMillis()));
                if (t.isAlive()) {
                    t.interrupt();
                    t.join(200);
                }
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
            if (t.isAlive()) {
                try {
                    t.stop();
                } catch (UnsupportedOperationException e) {
                    // A later JDK cannot: the thread stays, idle or not.
                }
            }
        }
    }

    /**
     * A kept window takes the next game: shown again if it was closed, at
     * the new screen size, and the game started from its beginning. The old
     * game was stopped with stopGame.
     */
    void play(GameLoader.Opener next, int width, int height, int chosenScale) throws GameException {
        opener = next;
        generation++;
        switching = false;
        paused = false;
        pauseItem.setSelected(false);
        frame = null;
        reported = false;
        firstFrameCame = false;
        Display.hostSetScreenSize(width, height);
        boolean resized = width != screenWidth || height != screenHeight;
        screenWidth = width;
        screenHeight = height;
        if (chosenScale > 0) {
            setScale(chosenScale);
        } else if (resized) {
            setScale(fittingScale(width, height,
                    GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds(), 40, 140));
        } else {
            updateKeysLine();
        }
        if (!window.isVisible()) {
            window.setLocationRelativeTo(null);
            window.setVisible(true);
        }
        if ((window.getExtendedState() & java.awt.Frame.ICONIFIED) != 0) {
            window.setExtendedState(window.getExtendedState() & ~java.awt.Frame.ICONIFIED);
        }
        window.toFront();
        requestFocusInWindow();
        startGame();
    }

    /** The window of a PreviewService, open and empty until play gives it a game. */
    static PreviewWindow openKept(int width, int height, int chosenScale, Watcher watcher) {
        Display.hostSetScreenSize(width, height);
        Rectangle room = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
        int s = chosenScale > 0 ? chosenScale : fittingScale(width, height, room, 40, 140);
        final PreviewWindow view = new PreviewWindow(null, width, height, s, watcher, true);
        Display.hostSetFrameSink(view::show);
        view.open();
        view.watchForGameEnd();
        return view;
    }

    /** Shows a message over the window, for a game that failed after it was shown. */
    void tell(String message) {
        JOptionPane.showMessageDialog(window, message, title, JOptionPane.ERROR_MESSAGE);
    }

    // The game may end itself (its "Выход" command): then the window goes too.
    private void watchForGameEnd() {
        new Timer(200, e -> {
            if (!switching && midlet != null && midlet.hostIsDestroyed()) {
                closeWindow();
            }
        }).start();
    }

    private void open() {
        window = new JFrame(title);
        window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        window.addWindowListener(new WindowAdapter() {
            @Override
            public void windowClosing(WindowEvent e) {
                closeWindow();
            }
        });
        window.setJMenuBar(menus());
        keysLine = new KeysLine(KEYS, PAUSED_KEYS);
        window.getContentPane().add(this, BorderLayout.CENTER);
        window.getContentPane().add(keysLine, BorderLayout.SOUTH);
        window.setResizable(false);
        updateKeysLine();
        window.pack();
        window.setLocationRelativeTo(null);
        window.setVisible(true);
        requestFocusInWindow();
    }

    public static void main(String[] args) {
        String project = null;
        String build = null;
        String sources = null;
        String classes = null;
        String res = null;
        String jar = null;
        String size = "240x320";
        int chosenScale = 0;
        try {
            java.util.List<String> positional = new java.util.ArrayList<String>();
            for (int i = 0; i < args.length; i++) {
                if (!args[i].startsWith("--")) {
                    positional.add(args[i]);
                    continue;
                }
                if (args[i].equals("--report-start")) {
                    reportingStart = true;
                    continue;
                }
                if (i + 1 >= args.length) {
                    throw new GameException("После " + args[i] + " не хватает значения.");
                }
                String v = args[i + 1];
                switch (args[i]) {
                    case "--project": project = v; break;
                    case "--build": build = v; break;
                    case "--sources": sources = v; break;
                    case "--classes": classes = v; break;
                    case "--res": res = v; break;
                    case "--jar": jar = v; break;
                    case "--size": size = v; break;
                    case "--scale": chosenScale = scaleOption(v); break;
                    default: throw new GameException("Неизвестный параметр " + args[i] + ".");
                }
                i++;
            }
            // "WIDTH HEIGHT" or "WIDTHxHEIGHT" may also be given without --size.
            if (positional.size() == 2) {
                size = positional.get(0) + "x" + positional.get(1);
            } else if (positional.size() == 1) {
                size = positional.get(0);
            } else if (!positional.isEmpty()) {
                throw new GameException("Лишние параметры: " + positional + ".");
            }
            int[] wh = GameLoader.parseSize(size);
            GameLoader.Opener opener = GameLoader.fromOptions(project, classes, res, jar, build, sources);
            start(opener, wh[0], wh[1], chosenScale);
        } catch (GameException e) {
            fail(e.getMessage());
        }
    }

    static int scaleOption(String v) throws GameException {
        try {
            int s = Integer.parseInt(v.trim());
            if (s >= 1 && s <= MAX_SCALE) {
                return s;
            }
        } catch (NumberFormatException e) {
            // reported below
        }
        throw new GameException("Неверный масштаб \"" + v + "\": нужно число от 1 до " + MAX_SCALE + ".");
    }

    // Set once from the command line, before any window exists.
    static boolean reportingStart;
    private static volatile boolean started;

    static void fail(String message) {
        new PrintStream(System.err, true, StandardCharsets.UTF_8).println(message);
        // Before the first frame the program that started us shows the message.
        boolean shownByCaller = reportingStart && !started;
        if (!shownByCaller && !GraphicsEnvironment.isHeadless()) {
            JOptionPane.showMessageDialog(null, message, title, JOptionPane.ERROR_MESSAGE);
        }
        System.exit(1);
    }

    static void start(final GameLoader.Opener opener, final int width, final int height, final int chosen) {
        Display.hostSetScreenSize(width, height);
        // The player hears the game; without an audio device it stays silent.
        SoundLog.audio(true);
        SwingUtilities.invokeLater(() -> {
            if (GraphicsEnvironment.isHeadless()) {
                fail("Для окна просмотра нужен экран: переменная DISPLAY не задана.");
                return;
            }
            Rectangle room = GraphicsEnvironment.getLocalGraphicsEnvironment().getMaximumWindowBounds();
            // Some room for the window's frame, menu and key line.
            int s = chosen > 0 ? chosen : fittingScale(width, height, room, 40, 140);
            Watcher watcher = new Watcher() {
                @Override
                public void firstFrame(BufferedImage f) {
                    started = true;
                    if (reportingStart) {
                        System.out.println(FIRST_FRAME_LINE);
                        System.out.flush();
                    }
                }

                @Override
                public void failed(String message) {
                    fail(message);
                }

                @Override
                public void closed() {
                }
            };
            final PreviewWindow view = new PreviewWindow(opener, width, height, s, watcher, false);
            Display.hostSetFrameSink(view::show);
            view.open();
            try {
                view.startGame();
            } catch (GameException e) {
                fail(e.getMessage());
                return;
            }
            view.watchForGameEnd();
        });
    }
}
