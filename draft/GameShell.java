import javax.microedition.lcdui.Command;
import javax.microedition.lcdui.CommandListener;
import javax.microedition.lcdui.Displayable;
import javax.microedition.lcdui.Font;
import javax.microedition.lcdui.Graphics;
import javax.microedition.rms.RecordStore;

/**
 * The title screen, the menu, the pause and the end screens around the
 * levels, and the best score kept in the phone's record store. The converter
 * copies this class only into a game that has them; qorn finds it by name.
 * Each new play is a fresh MyGameCanvas that never shows itself: this canvas
 * steps it, draws its level and hands it the keys while the game is on.
 * A game with sounds has the sound switch in its menu. This class never
 * names Sounds, which a game without sounds lacks: HudLayout, written with
 * the game, knows whether it is there and switches it.
 */
public class GameShell extends MyGameCanvas implements CommandListener {
    static final int TITLE = 0, MENU = 1, PLAY = 2, PAUSE = 3, OVER = 4, WON = 5, RECORD = 6;
    static final int TITLE_STEPS = 300;
    static final String STORE = "best";

    // \u0418\u0433\u0440\u0430\u0442\u044c, \u0420\u0435\u043a\u043e\u0440\u0434, \u0417\u0432\u0443\u043a (a game with sounds only),
    // \u0412\u044b\u0445\u043e\u0434
    static final String[] MENU_ITEMS = HudLayout.GAME_SOUNDS
            ? new String[] {"\u0418\u0433\u0440\u0430\u0442\u044c", "\u0420\u0435\u043a\u043e\u0440\u0434",
                "\u0417\u0432\u0443\u043a", "\u0412\u044b\u0445\u043e\u0434"}
            : new String[] {"\u0418\u0433\u0440\u0430\u0442\u044c", "\u0420\u0435\u043a\u043e\u0440\u0434",
                "\u0412\u044b\u0445\u043e\u0434"};
    static final int PLAY_ITEM = 0, RECORD_ITEM = 1, SOUND_ITEM = HudLayout.GAME_SOUNDS ? 2 : -1;
    // \u041f\u0440\u043e\u0434\u043e\u043b\u0436\u0438\u0442\u044c, \u0417\u0430\u043d\u043e\u0432\u043e, \u0412 \u043c\u0435\u043d\u044e
    static final String[] PAUSE_ITEMS = {"\u041f\u0440\u043e\u0434\u043e\u043b\u0436\u0438\u0442\u044c",
            "\u0417\u0430\u043d\u043e\u0432\u043e", "\u0412 \u043c\u0435\u043d\u044e"};

    private final qorn owner;
    private Graphics screen;
    private MyGameCanvas game;
    int shellScreen = TITLE;
    int choice;
    int best;
    boolean soundOn;
    private int screenSteps;
    private int pendingKey;
    private boolean keyWaiting;
    // \u041f\u0430\u0443\u0437\u0430: for phones whose soft keys go to commands and never reach the canvas.
    private final Command pauseCommand = new Command("\u041f\u0430\u0443\u0437\u0430", Command.SCREEN, 1);

    public GameShell() {
        super(qorn.self);
        owner = qorn.self;
        // The canvas's own first level is never played: the plays are fresh canvases.
        lev = null;
        gameOver = false;
        readStore();
        HudLayout.sound(soundOn);
        addCommand(pauseCommand);
        setCommandListener(this);
    }

    /** One step: the play's step while it is on, otherwise the menus' keys. */
    public void step() {
        int key = takeShellKey();
        screenSteps++;
        if (shellScreen == PLAY) {
            if (key != 0) {
                pause();
                return;
            }
            game.step();
            lev = game.lev;
            current = game.current;
            if (game.gameOver) {
                finish();
            }
            return;
        }
        if (shellScreen == TITLE) {
            if (key != 0 || screenSteps >= TITLE_STEPS) {
                show(MENU);
            }
        } else if (shellScreen == MENU || shellScreen == PAUSE) {
            int items = shellScreen == MENU ? MENU_ITEMS.length : PAUSE_ITEMS.length;
            if (key == KEY_NUM2 || key == -1) {
                choice = (choice + items - 1) % items;
            } else if (key == KEY_NUM8 || key == -2) {
                choice = (choice + 1) % items;
            } else if (key == KEY_NUM5 || key == -5) {
                choose();
            } else if (shellScreen == PAUSE && isPauseKey(key)) {
                resume();
            }
        } else if (key != 0) {
            show(MENU);
        }
    }

    private void choose() {
        if (shellScreen == MENU) {
            if (choice == PLAY_ITEM) {
                newPlay();
            } else if (choice == RECORD_ITEM) {
                show(RECORD);
            } else if (choice == SOUND_ITEM) {
                soundOn = !soundOn;
                HudLayout.sound(soundOn);
                writeStore(best, soundOn);
            } else {
                owner.quit();
            }
        } else if (choice == 0) {
            resume();
        } else if (choice == 1) {
            newPlay();
        } else {
            show(MENU);
        }
    }

    private void newPlay() {
        // A new play starts its music anew, as its first level says, not
        // where the last play's music was held.
        HudLayout.sound(false);
        HudLayout.sound(soundOn);
        game = new MyGameCanvas(owner);
        gameOver = false;
        lev = game.lev;
        current = game.current;
        shellScreen = PLAY;
        if (game.gameOver) {
            finish();
        }
    }

    private void pause() {
        shellScreen = PAUSE;
        choice = 0;
        HudLayout.hold(true);
    }

    private void resume() {
        shellScreen = PLAY;
        HudLayout.hold(false);
    }

    private void show(int screen) {
        shellScreen = screen;
        choice = 0;
        screenSteps = 0;
    }

    /**
     * The play ended: won by the events' victory, or when the last level was
     * passed with lives left; lost by the events or the lives.
     */
    private void finish() {
        boolean won = game.endedBy == GameLevel.PLAY_WON
                || game.endedBy == 0 && game.lev != null && game.lev.etap >= 0 && game.lev.life > 0;
        int score = game.lev != null ? game.lev.score : 0;
        if (score > best) {
            best = score;
            writeStore(best, soundOn);
        }
        show(won ? WON : OVER);
        gameOver = true;
        HudLayout.hold(true);
    }

    public void render() {
        int w = getWidth();
        int h = getHeight();
        if (screen == null) {
            screen = getGraphics();
        }
        Graphics g = screen;
        g.setClip(0, 0, w, h);
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, w, h);
        if (lev != null && (shellScreen == PLAY || shellScreen == PAUSE || shellScreen == OVER || shellScreen == WON)) {
            lev.paint(g);
        }
        Font big = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_BOLD, Font.SIZE_LARGE);
        Font small = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_MEDIUM);
        int line = small.getHeight() + 4;
        if (shellScreen == TITLE) {
            centred(g, big, 0x000080, HudLayout.GAME_NAME, w, h / 2);
        } else if (shellScreen == MENU || shellScreen == PAUSE) {
            String[] items = shellScreen == MENU ? MENU_ITEMS : PAUSE_ITEMS;
            int top = h / 2 - line * items.length / 2;
            for (int i = 0; i < items.length; i++) {
                if (i == choice) {
                    g.setColor(0x000080);
                    g.fillRect(w / 6, top + i * line, w - w / 3, line);
                }
                String item = items[i];
                if (shellScreen == MENU && i == SOUND_ITEM) {
                    // \u0432\u043a\u043b / \u0432\u044b\u043a\u043b
                    item += soundOn ? ": \u0432\u043a\u043b" : ": \u0432\u044b\u043a\u043b";
                }
                centred(g, small, i == choice ? 0xFFFFFF : 0x000080, item, w, top + i * line + line - 4);
            }
        } else if (shellScreen == OVER || shellScreen == WON) {
            // \u041a\u043e\u043d\u0435\u0446 \u0438\u0433\u0440\u044b / \u041f\u043e\u0431\u0435\u0434\u0430!
            centred(g, big, 0x000080, shellScreen == OVER ? "\u041a\u043e\u043d\u0435\u0446 \u0438\u0433\u0440\u044b"
                    : "\u041f\u043e\u0431\u0435\u0434\u0430!", w, h / 2 - line);
            // \u041e\u0447\u043a\u0438
            centred(g, small, 0x000080, "\u041e\u0447\u043a\u0438: " + (lev != null ? lev.score : 0), w, h / 2 + line);
            centred(g, small, 0x000080, MENU_ITEMS[1] + ": " + best, w, h / 2 + 2 * line);
        } else if (shellScreen == RECORD) {
            centred(g, big, 0x000080, MENU_ITEMS[1] + ": " + best, w, h / 2);
        }
    }

    private static void centred(Graphics g, Font f, int colour, String text, int w, int baseline) {
        g.setFont(f);
        g.setColor(colour);
        g.drawString(text, w / 2, baseline, Graphics.HCENTER | Graphics.BASELINE);
    }

    protected void keyPressed(int keyCode) {
        int key = PhoneKeys.gameKey(this, keyCode);
        // The right soft key and P pause; every other key of the play is the level's.
        if (shellScreen == PLAY && !isPauseKey(key)) {
            game.queueKey(key, true);
            return;
        }
        shellKey(key);
    }

    protected void keyReleased(int keyCode) {
        if (shellScreen == PLAY) {
            game.queueKey(PhoneKeys.gameKey(this, keyCode), false);
        }
    }

    /** \u041f\u0430\u0443\u0437\u0430 acts as the right soft key: it pauses the play and resumes it. */
    public void commandAction(Command c, Displayable d) {
        if (c == pauseCommand) {
            shellKey(-7);
        }
    }

    private synchronized void shellKey(int key) {
        pendingKey = key;
        keyWaiting = true;
    }

    private synchronized int takeShellKey() {
        int key = keyWaiting ? pendingKey : 0;
        keyWaiting = false;
        return key;
    }

    private static boolean isPauseKey(int keyCode) {
        return keyCode == -7 || keyCode == 'p' || keyCode == 'P';
    }

    /** The phone hides the game (a call, another program): it waits in the pause menu. */
    protected void hideNotify() {
        if (shellScreen == PLAY) {
            pause();
        }
    }

    /**
     * The best score and the sound switch kept on the phone, in one record:
     * four bytes of score, then 0 for sound off. A record of four bytes, kept
     * before the switch existed, means sound on; a store that cannot be read
     * gives 0 and sound on.
     */
    void readStore() {
        best = 0;
        soundOn = true;
        RecordStore rs = null;
        try {
            rs = RecordStore.openRecordStore(STORE, true);
            if (rs.getNumRecords() == 0) {
                return;
            }
            byte[] b = rs.getRecord(1);
            if (b != null && b.length >= 4) {
                best = (b[0] << 24) | ((b[1] & 255) << 16) | ((b[2] & 255) << 8) | (b[3] & 255);
                soundOn = b.length == 4 || b[4] != 0;
            }
        } catch (Exception e) {
            // Nothing kept: a new player's start.
        } finally {
            close(rs);
        }
    }

    /** A store that fails leaves the score and the switch unkept, never the game stopped. */
    static void writeStore(int score, boolean sound) {
        RecordStore rs = null;
        try {
            rs = RecordStore.openRecordStore(STORE, true);
            byte[] b = {(byte) (score >> 24), (byte) (score >> 16), (byte) (score >> 8), (byte) score,
                (byte) (sound ? 1 : 0)};
            if (rs.getNumRecords() == 0) {
                rs.addRecord(b, 0, b.length);
            } else {
                rs.setRecord(1, b, 0, b.length);
            }
        } catch (Exception e) {
            // Nothing to do: the score is still shown for this play.
        } finally {
            close(rs);
        }
    }

    private static void close(RecordStore rs) {
        if (rs != null) {
            try {
                rs.closeRecordStore();
            } catch (Exception e) {
                // Already closed or gone: nothing is lost.
            }
        }
    }
}
