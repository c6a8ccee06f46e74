package karvento.runner;

import javax.microedition.media.SoundLog;
import java.awt.image.BufferedImage;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import javax.microedition.lcdui.Display;
import javax.microedition.lcdui.game.GameCanvas;
import javax.microedition.lcdui.game.Sprite;
import javax.microedition.lcdui.game.TiledLayer;
import javax.microedition.midlet.MIDlet;

/**
 * One game driven step by step: the entry class "qorn" and its canvas
 * "MyGameCanvas" made from the templates, without the canvas's own thread.
 */
final class GameSession {
    private final MIDlet midlet;
    private final GameCanvas canvas;
    private final Method step;
    private final Method render;

    GameSession(ClassLoader loader, int width, int height) throws GameException {
        Thread.currentThread().setContextClassLoader(loader);
        Display.hostSetScreenSize(width, height);
        try {
            Class<?> entry = Class.forName("qorn", true, loader);
            midlet = (MIDlet) entry.getConstructor().newInstance();
            Class<?> canvasClass = shellOf(loader);
            if (canvasClass != null) {
                canvas = (GameCanvas) canvasClass.getConstructor().newInstance();
            } else {
                canvasClass = Class.forName("MyGameCanvas", true, loader);
                Constructor<?> make = canvasClass.getConstructor(entry);
                canvas = (GameCanvas) make.newInstance(midlet);
            }
            step = canvasClass.getMethod("step");
            render = canvasClass.getMethod("render");
        } catch (ClassNotFoundException e) {
            throw new GameException("В игре нет класса " + e.getMessage() + ".");
        } catch (InvocationTargetException e) {
            throw new GameException("Игра остановилась при запуске: " + describe(e.getCause()));
        } catch (ReflectiveOperationException e) {
            throw new GameException("Игра не подходит для запуска: " + e);
        }
        Display.getDisplay(midlet).setCurrent(canvas);
    }

    /** The canvas of a game with a title screen and menu, or null for a game without. */
    private static Class<?> shellOf(ClassLoader loader) {
        try {
            return Class.forName("GameShell", true, loader);
        } catch (ClassNotFoundException e) {
            return null;
        }
    }

    private static final String[] SHELL_SCREENS = {"title", "menu", "play", "pause", "over", "won", "record"};

    GameCanvas canvas() {
        return canvas;
    }

    void step() throws GameException {
        call(step);
    }

    /** Draws the current state into the canvas buffer and returns a copy of it. */
    BufferedImage screenshot() throws GameException {
        call(render);
        BufferedImage buffer = canvas.hostBuffer().hostPixels();
        BufferedImage copy = new BufferedImage(buffer.getWidth(), buffer.getHeight(), BufferedImage.TYPE_INT_RGB);
        copy.getGraphics().drawImage(buffer, 0, 0, null);
        return copy;
    }

    private void call(Method m) throws GameException {
        try {
            m.invoke(canvas);
        } catch (InvocationTargetException e) {
            throw new GameException("Ошибка в игре: " + describe(e.getCause()));
        } catch (IllegalAccessException e) {
            throw new GameException("Игра не подходит для запуска: " + e);
        }
    }

    private static String describe(Throwable t) {
        StackTraceElement[] where = t.getStackTrace();
        return t + (where.length > 0 ? " (" + where[0] + ")" : "");
    }

    /**
     * The state for tests, one fact a line: level, timer, player quantities,
     * the maps, then every placed object by type and instance.
     */
    String stateText(int tick) throws GameException {
        StringBuilder out = new StringBuilder();
        Object lev = get(canvas, "lev");
        boolean over = (Boolean) get(canvas, "gameOver");
        out.append("tick ").append(tick).append('\n');
        out.append("level ").append(over ? "end" : String.valueOf(get(canvas, "current"))).append('\n');
        if (shellOf(canvas.getClass().getClassLoader()) != null) {
            int screen = (Integer) get(canvas, "shellScreen");
            out.append("shell ").append(screen >= 0 && screen < SHELL_SCREENS.length ? SHELL_SCREENS[screen] : "?")
                    .append('\n');
            out.append("best ").append(get(canvas, "best")).append('\n');
        }
        // Every sound so far, "sound TICK start coin.wav" (SoundLog).
        for (String line : SoundLog.lines()) {
            out.append(line).append('\n');
        }
        if (lev == null) {
            return out.toString();
        }
        out.append("obtime ").append(get(lev, "obtime")).append('\n');
        out.append("life ").append(get(lev, "life")).append('\n');
        out.append("score ").append(get(lev, "score")).append('\n');
        out.append("speed ").append(get(lev, "speed")).append('\n');
        out.append("control ").append(get(lev, "control")).append('\n');
        out.append("view ").append(get(lev, "delraspx")).append(' ').append(get(lev, "delraspy")).append('\n');
        // Each map by placement: its size and a hash of its cells row by row
        // (h = 31 h + cell), so tests can compare whole maps in one line.
        TiledLayer[] maps = (TiledLayer[]) get(lev, "maps");
        for (int i = 0; i < maps.length; i++) {
            out.append("map ").append(i);
            if (maps[i] == null) {
                out.append(" none\n");
                continue;
            }
            int hash = 0;
            for (int r = 0; r < maps[i].getRows(); r++) {
                for (int c = 0; c < maps[i].getColumns(); c++) {
                    hash = 31 * hash + maps[i].getCell(c, r);
                }
            }
            out.append(' ').append(maps[i].getColumns()).append('x').append(maps[i].getRows())
                    .append(" cells=").append(hash).append('\n');
        }
        Sprite[] obj = (Sprite[]) get(lev, "obj");
        int[][] groups = (int[][]) get(lev, "gr_obj");
        int[] counts = (int[]) get(lev, "kol_obj");
        int[] states = (int[]) get(lev, "objtip");
        for (int n = 1; n < counts.length; n++) {
            for (int k = 0; k < counts[n]; k++) {
                int s = groups[n][k];
                Sprite sp = obj[s];
                out.append("object ").append(n).append(' ').append(k)
                        .append(" x=").append(sp.getX())
                        .append(" y=").append(sp.getY())
                        .append(" frame=").append(sp.getFrame())
                        .append(" raw=").append(sp.hostRawFrame())
                        .append(" visible=").append(sp.isVisible())
                        .append(" state=").append(states[s]).append('\n');
            }
        }
        return out.toString();
    }

    private static Object get(Object target, String name) throws GameException {
        for (Class<?> c = target.getClass(); c != null; c = c.getSuperclass()) {
            try {
                Field f = c.getDeclaredField(name);
                f.setAccessible(true);
                return f.get(target);
            } catch (NoSuchFieldException e) {
                // look in the superclass
            } catch (IllegalAccessException e) {
                throw new GameException("Поле " + name + " недоступно.");
            }
        }
        throw new GameException("В игре нет поля " + name + ".");
    }
}
