package karvento.runner;

import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.Displayable;
import javax.microedition.midlet.MIDlet;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.SwingUtilities;
import javax.swing.Timer;

/**
 * Plays a game in a desktop window of the phone's screen size, in real time.
 *
 * <pre>
 * java -cp midp.jar karvento.runner.PreviewWindow
 *      [--project DIR | --jar FILE | --classes DIR [--res DIR]] [--size 240x320 | WIDTH HEIGHT]
 * </pre>
 * With --project the sources in DIR/src are compiled first and the pictures
 * come from DIR/res; --jar plays the game's JAR as the phone build made it;
 * without any of them the game's classes and pictures
 * are taken from the class path (java -cp midp.jar:classes:res ...). Keys: the arrows and Enter are the phone's navigation
 * keys and select (the game moves the player with them as with 2, 4, 6, 8
 * and fires with 5), digits are digits, * and # themselves, F1 and F2 the
 * left and right soft keys; Escape chooses the game's exit command.
 */
public final class PreviewWindow extends JPanel {
    private static final int RELEASE_DELAY_MS = 30;

    private final int screenWidth;
    private final int screenHeight;
    private volatile BufferedImage frame;
    private MIDlet midlet;
    private final Set<Integer> held = new HashSet<Integer>();
    private final Map<Integer, Timer> pendingRelease = new HashMap<Integer, Timer>();

    private PreviewWindow(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        setPreferredSize(new Dimension(width, height));
        setFocusable(true);
        addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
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

    @Override
    protected void paintComponent(Graphics g) {
        super.paintComponent(g);
        BufferedImage f = frame;
        if (f != null) {
            g.drawImage(f, 0, 0, null);
        }
    }

    private void show(BufferedImage next) {
        frame = next;
        repaint();
    }

    public static void main(String[] args) {
        String project = null;
        String classes = null;
        String res = null;
        String jar = null;
        String size = "240x320";
        try {
            java.util.List<String> positional = new java.util.ArrayList<String>();
            for (int i = 0; i < args.length; i++) {
                if (!args[i].startsWith("--")) {
                    positional.add(args[i]);
                    continue;
                }
                if (i + 1 >= args.length) {
                    throw new GameException("После " + args[i] + " не хватает значения.");
                }
                String v = args[i + 1];
                switch (args[i]) {
                    case "--project": project = v; break;
                    case "--classes": classes = v; break;
                    case "--res": res = v; break;
                    case "--jar": jar = v; break;
                    case "--size": size = v; break;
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
            ClassLoader loader = GameLoader.fromOptions(project, classes, res, jar);
            start(loader, wh[0], wh[1]);
        } catch (GameException e) {
            fail(e.getMessage());
        }
    }

    private static void fail(String message) {
        new java.io.PrintStream(System.err, true, java.nio.charset.StandardCharsets.UTF_8).println(message);
        if (!java.awt.GraphicsEnvironment.isHeadless()) {
            JOptionPane.showMessageDialog(null, message, "Просмотр игры", JOptionPane.ERROR_MESSAGE);
        }
        System.exit(1);
    }

    private static void start(final ClassLoader loader, final int width, final int height) throws GameException {
        final PreviewWindow view = new PreviewWindow(width, height);
        Display.hostSetScreenSize(width, height);
        Display.hostSetFrameSink(view::show);
        final MIDlet game;
        try {
            Thread.currentThread().setContextClassLoader(loader);
            game = (MIDlet) Class.forName("qorn", true, loader).getConstructor().newInstance();
        } catch (ReflectiveOperationException e) {
            throw new GameException("Не удалось создать игру: " + e);
        }
        view.midlet = game;
        SwingUtilities.invokeLater(() -> {
            Thread.currentThread().setContextClassLoader(loader);
            JFrame window = new JFrame("Просмотр игры");
            window.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
            window.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent e) {
                    game.hostDestroy();
                    window.dispose();
                    System.exit(0);
                }
            });
            window.setResizable(false);
            window.add(view);
            window.pack();
            window.setLocationRelativeTo(null);
            window.setVisible(true);
            view.requestFocusInWindow();
            try {
                game.hostStart();
            } catch (Exception e) {
                fail("Игра остановилась при запуске: " + e);
            }
            // The game may end itself (its "Выход" command): then the window goes too.
            new Timer(200, e -> {
                if (game.hostIsDestroyed()) {
                    window.dispose();
                    System.exit(0);
                }
            }).start();
        });
    }
}
