// Karvento template version 12
import java.util.Random;
import javax.microedition.lcdui.Canvas;
import javax.microedition.lcdui.Font;
import javax.microedition.lcdui.Graphics;
import javax.microedition.lcdui.Image;
import javax.microedition.lcdui.game.GameCanvas;
import javax.microedition.lcdui.game.LayerManager;
import javax.microedition.lcdui.game.Sprite;
import javax.microedition.lcdui.game.TiledLayer;

/**
 * The game's drawing surface and loop. Game time runs in steps of 10 ms; the
 * current level evaluates its events at every step, objects move every fifth
 * step. A level ends when its events change etap: one more step runs with
 * etap_level (and, when no level of that number exists, etap_game) equal to
 * "end", then the level class "Etap" + etap is loaded by name.
 */
public class MyGameCanvas extends GameCanvas implements Runnable {
    static final int STEP_MS = 10;
    static final int FRAME_MS = 50;

    private final qorn midlet;
    private final Graphics g;
    private volatile boolean running;
    private Thread thread;

    GameLevel lev;
    int current;
    boolean gameOver;
    // How the play ended: GameLevel.PLAY_LOST or PLAY_WON by the events or
    // the lives, 0 when it ran out of levels.
    int endedBy;
    private boolean ending;
    private int requested;
    private boolean nextExists;

    // Key events wait here until the game thread takes them at the start of a step.
    private final int[] queueCode = new int[64];
    private final boolean[] queuePress = new boolean[64];
    private int queueLength;

    // What the player keeps from level to level; the variables other than
    // the score (per[k]) are null until the first level starts.
    private int life = 3;
    private int score = HudLayout.VAR_START[0];
    private int speed = 3;
    private int[] per;

    public MyGameCanvas(qorn midlet) {
        super(false);
        this.midlet = midlet;
        g = getGraphics();
        lev = loadLevel(0);
        if (lev == null) {
            gameOver = true;
        } else {
            current = 0;
        }
    }

    /** Creates and fills the level class of number n, or returns null when the game has no such level. */
    GameLevel loadLevel(int n) {
        GameLevel l = levelClass(n);
        if (l == null) {
            return null;
        }
        l.life = life;
        l.score = HudLayout.VAR_KEPT[0] ? score : HudLayout.VAR_START[0];
        l.per = variablesAtStart(per);
        l.speed = speed;
        l.etap = n;
        l.level = n + 1;
        l.width = getWidth();
        l.height = getHeight();
        l.load();
        l.placeLives(n);
        return l;
    }

    /** The variables at a level's start: a kept one goes on, the others start again. */
    static int[] variablesAtStart(int[] before) {
        int n = HudLayout.VAR_START.length;
        int[] v = new int[n];
        for (int i = 0; i < n; i++) {
            v[i] = before != null && HudLayout.VAR_KEPT[i] ? before[i] : HudLayout.VAR_START[i];
        }
        return v;
    }

    static GameLevel levelClass(int n) {
        if (n < 0) {
            return null;
        }
        try {
            return (GameLevel) Class.forName("Etap" + n).newInstance();
        } catch (ClassNotFoundException e) {
            return null;
        } catch (InstantiationException e) {
            return null;
        } catch (IllegalAccessException e) {
            return null;
        }
    }

    public void start() {
        if (running) {
            return;
        }
        running = true;
        thread = new Thread(this);
        thread.start();
    }

    public void stop() {
        running = false;
    }

    public void run() {
        long next = System.currentTimeMillis();
        while (running) {
            long now = System.currentTimeMillis();
            int steps = 0;
            // Catch up with the clock, but never more than a fifth of a second at once.
            while (now >= next && steps < 20) {
                step();
                next += STEP_MS;
                steps++;
            }
            if (now - next > 1000) {
                next = now;
            }
            render();
            flushGraphics();
            long wait = FRAME_MS - (System.currentTimeMillis() - now);
            try {
                Thread.sleep(wait > 1 ? wait : 1);
            } catch (InterruptedException e) {
                running = false;
            }
        }
    }

    /** One step of game time: key events, the level's step, level switching. */
    public void step() {
        if (gameOver || lev == null) {
            return;
        }
        takeKeys();
        lev.step();
        int request = lev.playRequest;
        if (request != GameLevel.PLAY_ON) {
            // The events ended or restarted the play: that wins over a level switch under way.
            lev.playRequest = GameLevel.PLAY_ON;
            ending = false;
            if (request == GameLevel.PLAY_LOST || request == GameLevel.PLAY_WON) {
                endedBy = request;
                gameOver = true;
            } else if (request == GameLevel.PLAY_RESTART_LEVEL) {
                // The canvas still holds what the player brought into this level.
                startLevel(current);
            } else {
                life = 3;
                score = HudLayout.VAR_START[0];
                speed = 3;
                per = null;
                startLevel(0);
            }
            return;
        }
        if (ending) {
            lev.etap = requested;
            life = lev.life;
            score = lev.score;
            per = lev.per;
            speed = lev.speed;
            ending = false;
            GameLevel next = nextExists ? loadLevel(requested) : null;
            if (next == null) {
                gameOver = true;
            } else {
                lev = next;
                current = requested;
            }
        } else if (lev.etap != current) {
            requested = lev.etap;
            nextExists = levelClass(requested) != null;
            ending = true;
            lev.etap_level = "end";
            if (!nextExists) {
                lev.etap_game = "end";
            }
        }
    }

    /** Plays level n from its start with what the player brought into it. */
    private void startLevel(int n) {
        GameLevel l = loadLevel(n);
        if (l == null) {
            gameOver = true;
        } else {
            lev = l;
            current = n;
        }
    }

    /** Draws the current picture of the game into the screen buffer. */
    public void render() {
        int w = getWidth();
        int h = getHeight();
        g.setClip(0, 0, w, h);
        g.setColor(0xFFFFFF);
        g.fillRect(0, 0, w, h);
        if (lev != null) {
            lev.paint(g);
        }
        if (gameOver) {
            Font f = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_BOLD, Font.SIZE_LARGE);
            g.setFont(f);
            g.setColor(0x000080);
            // \u041a\u043e\u043d\u0435\u0446 \u0438\u0433\u0440\u044b / \u041f\u043e\u0431\u0435\u0434\u0430!
            g.drawString(endedBy == GameLevel.PLAY_WON ? "\u041f\u043e\u0431\u0435\u0434\u0430!"
                    : "\u041a\u043e\u043d\u0435\u0446 \u0438\u0433\u0440\u044b", w / 2, h / 2,
                    Graphics.HCENTER | Graphics.BASELINE);
            if (endedBy != 0 && lev != null) {
                // A play ended by a rule shows its score: \u041e\u0447\u043a\u0438
                Font small = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_PLAIN, Font.SIZE_MEDIUM);
                g.setFont(small);
                g.drawString("\u041e\u0447\u043a\u0438: " + lev.score, w / 2, h / 2 + small.getHeight() + 4,
                        Graphics.HCENTER | Graphics.BASELINE);
            }
        }
    }

    // The phone's own codes become the ones the levels compare with (PhoneKeys).
    protected void keyPressed(int keyCode) {
        queueKey(PhoneKeys.gameKey(this, keyCode), true);
    }

    protected void keyReleased(int keyCode) {
        queueKey(PhoneKeys.gameKey(this, keyCode), false);
    }

    /** Takes a key already in the game's codes; the shell hands the play its keys here. */
    synchronized void queueKey(int keyCode, boolean press) {
        if (queueLength < queueCode.length) {
            queueCode[queueLength] = keyCode;
            queuePress[queueLength] = press;
            queueLength++;
        }
    }

    /**
     * Hands queued key events to the level in order. A press ends the batch,
     * so that every press gets a step of its own for the key conditions.
     */
    private synchronized void takeKeys() {
        int used = 0;
        while (used < queueLength) {
            boolean press = queuePress[used];
            if (press) {
                lev.press(queueCode[used]);
            } else {
                lev.release(queueCode[used]);
            }
            used++;
            if (press) {
                break;
            }
        }
        System.arraycopy(queueCode, used, queueCode, 0, queueLength - used);
        System.arraycopy(queuePress, used, queuePress, 0, queueLength - used);
        queueLength -= used;
    }
}

/**
 * Everything a level does, shared by the level classes Etap0, Etap1, ...
 * It lives in this file because the converter copies only the level template
 * and two fixed files into a project; a level class holds its data and events.
 * The names of the fields are those the event code of the levels uses:
 * obj, gr_obj, kol_obj, objtip, vis_obj, raspxobd, raspyobd, kd, obtime, etc.
 *
 * Object slots: obj[n] for n = 1..max(types, 9) is the first placed object
 * of type n (an invisible stand-in when the type has none), so that "object n"
 * in typed values means the same object as in the event sheet; further placed
 * objects of a type follow after those. gr_obj[n][k] is the slot of the k-th
 * placed object of type n, kol_obj[n] their number.
 */
abstract class GameLevel {
    // Key tokens of the double-press condition; the digit keys are their own numbers.
    static final int ls = -6;
    static final int rs = -7;
    static final int vu = -1;
    static final int vd = -2;
    static final int vl = -3;
    static final int vr = -4;
    static final int venter = -5;
    static final int star = 42;
    static final int pound = 35;
    static final int NO_KEY = -100;
    static final int DOUBLE_PRESS_MS = 400;
    static final int MAX_TYPES = 100;
    // Copies made by create() that a level holds at once; more are not made.
    static final int CREATED_MAX = 50;
    // What the events asked of the play (playRequest), done by the canvas after the step.
    static final int PLAY_ON = 0;
    static final int PLAY_LOST = 1;
    static final int PLAY_WON = 2;
    static final int PLAY_RESTART_LEVEL = 3;
    static final int PLAY_RESTART_GAME = 4;
    // The animation types of setAnimation and animationOf: 0 chosen by the engine.
    static final int ANIM_GO = 1;
    static final int ANIM_STOP = 2;
    static final int ANIM_DEAD = 3;
    static final int DEFAULT_FPS = 10;
    static final int BLINK_MS = 100;
    // The movement kind of a platformer: gravity, walking and jumping on the maps.
    static final int KIND_PLATFORMER = 4;
    // A platformer's rules when the game gives none: gravity in tenths of a
    // pixel per frame per frame, the highest fall, the walk and the jump's
    // starting speed in pixels per frame, no double jump.
    static final int[] PLATFORMER_DEFAULT = {10, 8, 3, 8, 0};
    // Rules of the platformer types by level number and type number (null:
    // the defaults) and the maps that are platforms, by level number and map
    // placement. The
    // class PlatformerRules (in HudLayout.java, only in a game that has
    // platformers or platforms) hands them over as it is made.
    static int[][][] platformerRules;
    static boolean[][] platformMaps;

    // Timer and game quantities.
    int obtime;
    int obtime_hour;
    int obtime_minute;
    int obtime_second;
    int obtime_hundred;
    int etap;
    int level;
    int life;
    int speed;
    int score;
    // The game's variables by number; per[0] stands for the score, which is score.
    int[] per;
    int nobject;
    int number;
    int width;
    int height;
    int delraspx;
    int delraspy;
    int dbkey = NO_KEY;
    boolean anykey;
    boolean control = true;
    String etap_level = "";
    String etap_game = "";
    int kd;
    // Losing the last life ends the play; a level whose sheet handles
    // "lives = 0" itself turns this off in its initializer.
    boolean livesRule = true;
    int playRequest = PLAY_ON;

    // Placed active objects.
    Sprite[] obj;
    int[][] gr_obj;
    int[] kol_obj;
    int[] objtip;
    boolean[] vis_obj;
    int[] raspxobd;
    int[] raspyobd;

    // Engine state per slot; typeOf is 0 for stand-ins.
    int[] typeOf;
    int[] kindOf;
    int[] dir;
    boolean[] moving;
    int[][][] seqGo;
    int[][][] seqStop;
    int[][][] seqDead;
    int[][] shown;
    int[] placedX;
    int[] placedY;
    int[] patrol;
    int[] patrolStep;
    int[] patrolRange;
    int phoneSpeed = 2;

    // A platformer's state per slot: vertical speed in tenths of a pixel per
    // frame and the tenths not yet moved, standing on ground, the jumps made
    // since it last stood (for the double jump), a jump asked for by the
    // events, its jump strength, and where it starts again after a fall out
    // of the level.
    int[] fallSpeed;
    int[] fallRest;
    boolean[] grounded;
    int[] jumpsMade;
    boolean[] jumpAsked;
    int[] jumpStrength;
    int[] startX;
    int[] startY;
    // The jump key went down since the platformers last moved.
    boolean jumpKeyPressed;
    private int heldBefore;

    // The verbs' state per slot: a copy leaving at the end of the events,
    // the animation forced and its pace, the copy an avoiding object flees,
    // a copy kept inside the level.
    boolean[] doomed;
    int[] forcedAnim;
    int[] animFps;
    int[] animAcc;
    boolean[] animStopped;
    int[] avoidFrom;
    boolean[] keptInside;
    // Slots from createdFrom on are for copies made during play; typeOf 0 marks a free one.
    int createdFrom;
    private final int[] queuedType = new int[CREATED_MAX];
    private final int[] queuedX = new int[CREATED_MAX];
    private final int[] queuedY = new int[CREATED_MAX];
    private int queued;
    // The copy the view follows, or -1.
    int followed = -1;
    // After a hit the players are untouchable while obtime < untouchableUntil.
    int untouchableFrom;
    int untouchableUntil;

    TiledLayer[] maps = new TiledLayer[0];
    TiledLayer[] obstacles = new TiledLayer[0];
    // What a platformer stands on: the obstacles that are not platforms
    // (solid from every side), and the platforms (solid from above only).
    TiledLayer[] solids = new TiledLayer[0];
    TiledLayer[] platforms = new TiledLayer[0];
    LayerManager layers = new LayerManager();
    Image livesImage;
    int livesX;
    int livesY;
    int livesW;
    int livesH;
    boolean livesDown;

    private int lastPressCode = NO_KEY;
    private int lastPressTime;
    private final Random random = new Random();

    /** Fills the level from its data class (written per level). */
    abstract void load();

    abstract void dataKeyPressed(int keyCode);

    abstract void dataKeyReleased(int keyCode);

    abstract void setKeyCode(int keyCode);

    /** Direction keys held now: 1 left, 2 right, 4 up, 8 down. */
    abstract int heldKeys();

    /** The level's event code. */
    abstract void events();

    static final int[] SINGLE_FRAME = {0};

    /**
     * Fills the level from its data class's tables. A big level's class
     * overrides this with the same parameters: it calls it with empty maps,
     * then sets the cells from its data file into maps[i], the layer of the
     * i-th background, so maps stays indexed by placement here.
     */
    void build(String[] adfon, int[][] pole, int[] tileWidth, int[] tileHeight, int[] columns, int[] rows,
            int[] fonxt, int[] fonyt, int[] number_fon, boolean[] fon_obstacle, int quanfon,
            String[] adobj, int[] tileWidthob, int[] tileHeightob, int[] raspxob, int[] raspyob,
            int[] group_obj, int[] type_obj, int[][][] obj_go, int[][][] obj_stop, int[][][] obj_dead,
            int quanobj, String adlives, int lives_xt, int lives_yt, int lives_w, int lives_h, int skorobj1) {
        phoneSpeed = skorobj1 > 0 ? skorobj1 : 2;
        int types = countTypes(group_obj, type_obj, quanobj);
        int firstSlots = types > 9 ? types : 9;
        makeSlots(types, firstSlots, group_obj, quanobj);
        placeObjects(firstSlots, adobj, tileWidthob, tileHeightob, raspxob, raspyob,
                group_obj, type_obj, obj_go, obj_stop, obj_dead, quanobj);
        int[] order = backgroundOrder(number_fon, quanfon);
        buildMaps(adfon, pole, tileWidth, tileHeight, columns, rows, fonxt, fonyt, fon_obstacle, quanfon);
        stackLayers(group_obj, quanobj, order);
        loadLives(adlives, lives_xt, lives_yt, lives_w, lives_h);
        random.setSeed(System.currentTimeMillis());
    }

    /** The highest type number the level knows, from its type table or from a placement beyond it. */
    private static int countTypes(int[] group_obj, int[] type_obj, int quanobj) {
        int types = type_obj.length - 1;
        for (int i = 0; i < quanobj; i++) {
            if (group_obj[i] > types) {
                types = group_obj[i];
            }
        }
        return types;
    }

    /**
     * Counts the placements of each type and makes every per-slot table. The
     * tables by type are at least MAX_TYPES long, so that event code looping
     * over a type the level lacks finds kol_obj 0 instead of failing.
     */
    private void makeSlots(int types, int firstSlots, int[] group_obj, int quanobj) {
        int tables = types > MAX_TYPES ? types : MAX_TYPES;
        kol_obj = new int[tables + 1];
        for (int i = 0; i < quanobj; i++) {
            if (group_obj[i] > 0) {
                kol_obj[group_obj[i]]++;
            }
        }
        int slots = firstSlots + 1;
        for (int n = 1; n <= tables; n++) {
            if (kol_obj[n] > 1) {
                slots += kol_obj[n] - 1;
            }
        }
        createdFrom = slots;
        gr_obj = new int[tables + 1][];
        for (int n = 0; n <= tables; n++) {
            gr_obj[n] = new int[kol_obj[n]];
        }
        obj = new Sprite[slots];
        objtip = new int[slots];
        vis_obj = new boolean[slots];
        raspxobd = new int[slots];
        raspyobd = new int[slots];
        typeOf = new int[slots];
        kindOf = new int[slots];
        dir = new int[slots];
        moving = new boolean[slots];
        seqGo = new int[slots][][];
        seqStop = new int[slots][][];
        seqDead = new int[slots][][];
        shown = new int[slots][];
        placedX = new int[slots];
        placedY = new int[slots];
        patrol = new int[slots];
        patrolStep = new int[slots];
        patrolRange = new int[slots];
        doomed = new boolean[slots];
        forcedAnim = new int[slots];
        animFps = new int[slots];
        animAcc = new int[slots];
        animStopped = new boolean[slots];
        avoidFrom = new int[slots];
        keptInside = new boolean[slots];
        fallSpeed = new int[slots];
        fallRest = new int[slots];
        grounded = new boolean[slots];
        jumpsMade = new int[slots];
        jumpAsked = new boolean[slots];
        jumpStrength = new int[slots];
        startX = new int[slots];
        startY = new int[slots];
        for (int s = 0; s < slots; s++) {
            animFps[s] = DEFAULT_FPS;
            avoidFrom[s] = -1;
        }
    }

    /**
     * Puts each placed object into its slot: the first of type n into slot n,
     * the others after firstSlots, in the order of placement. Slots left empty
     * get an invisible stand-in, so that obj[d] never fails in the events.
     */
    private void placeObjects(int firstSlots, String[] adobj, int[] tileWidthob, int[] tileHeightob,
            int[] raspxob, int[] raspyob, int[] group_obj, int[] type_obj,
            int[][][] obj_go, int[][][] obj_stop, int[][][] obj_dead, int quanobj) {
        int[] filled = new int[gr_obj.length];
        int extra = firstSlots + 1;
        for (int i = 0; i < quanobj; i++) {
            int n = group_obj[i];
            if (n < 1) {
                continue;
            }
            int s = filled[n] == 0 ? n : extra++;
            gr_obj[n][filled[n]++] = s;
            int fw = tileWidthob[i] > 0 ? tileWidthob[i] : 1;
            int fh = tileHeightob[i] > 0 ? tileHeightob[i] : 1;
            Sprite sp = new Sprite(picture(adobj[i], fw, fh), fw, fh);
            int raw = sp.getRawFrameCount();
            seqGo[s] = new int[4][];
            seqStop[s] = new int[4][];
            seqDead[s] = new int[4][];
            for (int d = 0; d < 4; d++) {
                seqGo[s][d] = frames(obj_go, d, i, raw);
                seqStop[s][d] = frames(obj_stop, d, i, raw);
                seqDead[s][d] = frames(obj_dead, d, i, raw);
            }
            sp.setPosition(raspxob[i], raspyob[i]);
            obj[s] = sp;
            typeOf[s] = n;
            kindOf[s] = n < type_obj.length ? type_obj[n] : 3;
            objtip[s] = 1;
            vis_obj[s] = true;
            raspxobd[s] = raspxob[i];
            raspyobd[s] = raspyob[i];
            placedX[s] = raspxob[i];
            placedY[s] = raspyob[i];
            patrol[s] = 1;
            patrolRange[s] = 2 * fw;
            startX[s] = raspxob[i];
            startY[s] = raspyob[i];
            jumpStrength[s] = platformerRule(n, 3);
            useSequence(s, sequenceFor(s));
        }
        for (int s = 0; s < obj.length; s++) {
            if (obj[s] == null) {
                obj[s] = new Sprite(Image.createImage(1, 1));
                obj[s].setVisible(false);
            }
        }
    }

    /** Backgrounds stack in the order of their palette slots, then of placement (a stable sort). */
    private static int[] backgroundOrder(int[] number_fon, int quanfon) {
        int[] order = new int[quanfon];
        for (int i = 0; i < quanfon; i++) {
            order[i] = i;
        }
        for (int i = 1; i < quanfon; i++) {
            for (int j = i; j > 0 && number_fon[order[j - 1]] > number_fon[order[j]]; j--) {
                int t = order[j];
                order[j] = order[j - 1];
                order[j - 1] = t;
            }
        }
        return order;
    }

    /**
     * Makes a tiled layer of each background in placement order; one with no
     * cells or no tile size is left out (null). The obstacle layers are the
     * same layers, listed again for the collision checks.
     */
    private void buildMaps(String[] adfon, int[][] pole, int[] tileWidth, int[] tileHeight, int[] columns,
            int[] rows, int[] fonxt, int[] fonyt, boolean[] fon_obstacle, int quanfon) {
        maps = new TiledLayer[quanfon];
        int obstacleCount = 0;
        for (int i = 0; i < quanfon; i++) {
            if (columns[i] < 1 || rows[i] < 1 || tileWidth[i] < 1 || tileHeight[i] < 1) {
                continue;
            }
            Image img = picture(adfon[i], tileWidth[i], tileHeight[i]);
            TiledLayer t = new TiledLayer(columns[i], rows[i], img, tileWidth[i], tileHeight[i]);
            int tiles = (img.getWidth() / tileWidth[i]) * (img.getHeight() / tileHeight[i]);
            for (int r = 0; r < rows[i]; r++) {
                for (int c = 0; c < columns[i]; c++) {
                    int at = r * columns[i] + c;
                    int v = at < pole[i].length ? pole[i][at] : 0;
                    // Tiles beyond the picture show nothing.
                    if (v > 0 && v <= tiles) {
                        t.setCell(c, r, v);
                    }
                }
            }
            t.setPosition(fonxt[i], fonyt[i]);
            maps[i] = t;
            if (fon_obstacle[i]) {
                obstacleCount++;
            }
        }
        obstacles = new TiledLayer[obstacleCount];
        obstacleCount = 0;
        for (int i = 0; i < quanfon; i++) {
            if (maps[i] != null && fon_obstacle[i]) {
                obstacles[obstacleCount++] = maps[i];
            }
        }
        boolean[] marked = platformMaps != null && etap >= 0 && etap < platformMaps.length ? platformMaps[etap] : null;
        int platformCount = 0;
        for (int i = 0; i < quanfon; i++) {
            if (maps[i] != null && marked != null && i < marked.length && marked[i]) {
                platformCount++;
            }
        }
        platforms = new TiledLayer[platformCount];
        solids = new TiledLayer[obstacleCount - countMarkedObstacles(marked, fon_obstacle, quanfon)];
        platformCount = 0;
        int solidCount = 0;
        for (int i = 0; i < quanfon; i++) {
            if (maps[i] == null) {
                continue;
            }
            boolean platform = marked != null && i < marked.length && marked[i];
            if (platform) {
                platforms[platformCount++] = maps[i];
            } else if (fon_obstacle[i]) {
                solids[solidCount++] = maps[i];
            }
        }
    }

    /** Obstacle maps that are platforms as well: for platformers they are platforms only. */
    private int countMarkedObstacles(boolean[] marked, boolean[] fon_obstacle, int quanfon) {
        int n = 0;
        for (int i = 0; i < quanfon; i++) {
            if (maps[i] != null && fon_obstacle[i] && marked != null && i < marked.length && marked[i]) {
                n++;
            }
        }
        return n;
    }

    /** Index 0 is in front: later placements cover earlier ones, objects cover maps. */
    private void stackLayers(int[] group_obj, int quanobj, int[] order) {
        for (int i = quanobj - 1; i >= 0; i--) {
            int n = group_obj[i];
            if (n >= 1) {
                int k = 0;
                for (int j = 0; j < i; j++) {
                    if (group_obj[j] == n) {
                        k++;
                    }
                }
                layers.append(obj[gr_obj[n][k]]);
            }
        }
        for (int i = order.length - 1; i >= 0; i--) {
            if (maps[order[i]] != null) {
                layers.append(maps[order[i]]);
            }
        }
    }

    /**
     * The lives indicator the level editor placed on level n (HudLayout, written
     * by the converter) instead of the data class's marks; a level without one
     * keeps them.
     */
    void placeLives(int n) {
        if (n < HudLayout.LIVES_PICTURE.length && HudLayout.LIVES_PICTURE[n] != null) {
            loadLives(HudLayout.LIVES_PICTURE[n], HudLayout.LIVES_AT[4 * n], HudLayout.LIVES_AT[4 * n + 1],
                    HudLayout.LIVES_AT[4 * n + 2], HudLayout.LIVES_AT[4 * n + 3]);
            livesDown = HudLayout.LIVES_VERTICAL[n];
        }
    }

    private void loadLives(String adlives, int lives_xt, int lives_yt, int lives_w, int lives_h) {
        try {
            livesImage = Image.createImage(adlives);
        } catch (Exception e) {
            // The converter does not ship the indicator picture; plain marks stand in for it.
            livesImage = null;
        }
        livesX = lives_xt;
        livesY = lives_yt;
        livesW = lives_w > 0 ? lives_w : 1;
        livesH = lives_h > 0 ? lives_h : 1;
    }

    /**
     * Loads a picture of the game's resources (frame sizes of at least 1). A
     * picture whose size is not a whole number of frames is cut down to whole
     * frames; a missing one is replaced by a grey block so the rest of the game
     * still runs.
     */
    static Image picture(String name, int fw, int fh) {
        Image img;
        try {
            img = Image.createImage(name);
        } catch (Exception e) {
            System.err.println("no picture " + name);
            Image grey = Image.createImage(fw, fh);
            Graphics gg = grey.getGraphics();
            gg.setColor(0x808080);
            gg.fillRect(0, 0, fw, fh);
            return Image.createImage(grey);
        }
        int w = img.getWidth() / fw * fw;
        int h = img.getHeight() / fh * fh;
        if (w == img.getWidth() && h == img.getHeight()) {
            return img;
        }
        if (w == 0 || h == 0) {
            // Smaller than one frame: nothing to show.
            return Image.createRGBImage(new int[fw * fh], fw, fh, true);
        }
        return Image.createImage(img, 0, 0, w, h, Sprite.TRANS_NONE);
    }

    /** The frames of one animation list that the picture has, or null when none remain. */
    static int[] frames(int[][][] anim, int d, int i, int raw) {
        if (d >= anim.length || i >= anim[d].length) {
            return null;
        }
        int[] list = anim[d][i];
        int count = 0;
        for (int k = 0; k < list.length; k++) {
            if (list[k] >= 0 && list[k] < raw) {
                count++;
            }
        }
        if (count == 0) {
            return null;
        }
        int[] out = new int[count];
        count = 0;
        for (int k = 0; k < list.length; k++) {
            if (list[k] >= 0 && list[k] < raw) {
                out[count++] = list[k];
            }
        }
        return out;
    }

    /** The animation an object shows now: by state, movement and direction, with fallbacks. */
    int[] sequenceFor(int s) {
        int d = dir[s];
        int[] seq;
        int wanted = wantedAnimation(s);
        if (wanted == ANIM_GO && kindOf[s] == KIND_PLATFORMER && !grounded[s] && forcedAnim[s] == 0) {
            // In the air a platformer shows its movement towards "up" while it
            // rises and towards "down" while it falls, when the sprite has them.
            seq = seqGo[s][fallSpeed[s] < 0 ? 1 : 3];
            if (seq != null) {
                return seq;
            }
        }
        if (wanted == ANIM_DEAD) {
            seq = seqDead[s][d];
        } else if (wanted == ANIM_GO) {
            seq = seqGo[s][d];
        } else {
            seq = seqStop[s][d];
        }
        if (seq == null) {
            seq = seqStop[s][d];
        }
        if (seq == null) {
            seq = seqGo[s][d];
        }
        if (seq == null) {
            seq = seqStop[s][0];
        }
        if (seq == null) {
            seq = seqGo[s][0];
        }
        return seq == null ? SINGLE_FRAME : seq;
    }

    /** The animation type an object should show: the forced one, else by its state and movement. */
    int wantedAnimation(int s) {
        if (forcedAnim[s] != 0) {
            return forcedAnim[s];
        }
        if (objtip[s] == 5) {
            return ANIM_DEAD;
        }
        if (kindOf[s] == KIND_PLATFORMER && !grounded[s]) {
            return ANIM_GO;
        }
        return moving[s] ? ANIM_GO : ANIM_STOP;
    }

    void useSequence(int s, int[] seq) {
        if (shown[s] != seq) {
            shown[s] = seq;
            obj[s].setFrameSequence(seq);
        }
    }

    // ---- keys ----

    /** A phone key went down: the arrows and select count as 2, 4, 6, 8 and 5 for the level's keys. */
    void press(int keyCode) {
        dataKeyPressed(digitFor(keyCode));
        setKeyCode(keyCode);
        anykey = true;
        int token = keyCode >= 48 && keyCode <= 57 ? keyCode - 48 : keyCode;
        if (keyCode == lastPressCode && obtime - lastPressTime <= DOUBLE_PRESS_MS) {
            dbkey = token;
            lastPressCode = NO_KEY;
        } else {
            lastPressCode = keyCode;
            lastPressTime = obtime;
        }
    }

    void release(int keyCode) {
        dataKeyReleased(digitFor(keyCode));
    }

    static int digitFor(int keyCode) {
        switch (keyCode) {
            case -1: return 50;
            case -2: return 56;
            case -3: return 52;
            case -4: return 54;
            case -5: return 53;
            default: return keyCode;
        }
    }

    // ---- one step of 10 ms ----

    void step() {
        obtime_hour = obtime / 3600000;
        obtime_minute = obtime / 60000 % 60;
        obtime_second = obtime / 1000 % 60;
        obtime_hundred = obtime / 10 % 100;
        number = random.nextInt(100);
        nobject = countObjects();
        int held = control ? heldKeys() : 0;
        if ((held & 4) != 0 && (heldBefore & 4) == 0) {
            jumpKeyPressed = true;
        }
        heldBefore = held;
        int lifeBefore = life;
        int requestBefore = playRequest;
        boolean untouchable = obtime < untouchableUntil;
        try {
            events();
        } catch (ArithmeticException e) {
            // "Every 0 ms" divides by zero: that event and the rest of this step are skipped.
        }
        if (untouchable && life < lifeBefore) {
            // An untouchable player loses no life. Its collisions still count:
            // the game cannot tell a coin picked up from an enemy's hit, and a
            // coin passed over while blinking must not be lost. A row that
            // ended the play on the life it took ends nothing either.
            life = lifeBefore;
            if (playRequest == PLAY_LOST) {
                playRequest = requestBefore;
            }
        }
        removeDestroyed();
        applyEvents();
        makeCreated();
        keepInside();
        if (obtime % (5 * MyGameCanvas.STEP_MS) == 0) {
            moveObjects();
            keepInside();
            animate(obtime % (10 * MyGameCanvas.STEP_MS) == 0);
        }
        // After the movement, so that a fall out of the level counts as the events' losses do.
        if (life < lifeBefore) {
            if (livesRule && lifeBefore > 0 && life <= 0 && playRequest != PLAY_WON) {
                playRequest = PLAY_LOST;
            }
            if (HudLayout.UNTOUCHABLE_MS > 0) {
                untouchableFrom = obtime;
                untouchableUntil = obtime + HudLayout.UNTOUCHABLE_MS;
            }
        }
        followView();
        setKeyCode(0);
        anykey = false;
        dbkey = NO_KEY;
        obtime += MyGameCanvas.STEP_MS;
    }

    int countObjects() {
        int count = 0;
        for (int s = 0; s < obj.length; s++) {
            if (typeOf[s] > 0 && vis_obj[s] && objtip[s] != 5) {
                count++;
            }
        }
        return count;
    }

    /** Makes the changes the events wrote into the arrays visible on the objects. */
    void applyEvents() {
        for (int s = 0; s < obj.length; s++) {
            if (typeOf[s] == 0) {
                continue;
            }
            Sprite sp = obj[s];
            if (raspxobd[s] != placedX[s] || raspyobd[s] != placedY[s]) {
                int nx = raspxobd[s] != placedX[s] ? raspxobd[s] : sp.getX();
                int ny = raspyobd[s] != placedY[s] ? raspyobd[s] : sp.getY();
                sp.setPosition(nx, ny);
                placedX[s] = raspxobd[s];
                placedY[s] = raspyobd[s];
            }
            sp.setVisible(vis_obj[s]);
        }
    }

    void moveObjects() {
        int held = control ? heldKeys() : 0;
        boolean jumpKey = jumpKeyPressed;
        jumpKeyPressed = false;
        int levelBottom = -1;
        for (int s = 0; s < obj.length; s++) {
            if (typeOf[s] == 0) {
                continue;
            }
            if (kindOf[s] == KIND_PLATFORMER) {
                if (levelBottom < 0) {
                    levelBottom = levelHeight();
                }
                movePlatformer(s, objtip[s] == 5 ? 0 : held, jumpKey && objtip[s] != 5, levelBottom);
                continue;
            }
            int dx = 0;
            int dy = 0;
            int step = 0;
            if (objtip[s] == 5) {
                step = 0;
            } else if (kindOf[s] == 1) {
                dx = ((held & 2) != 0 ? 1 : 0) - ((held & 1) != 0 ? 1 : 0);
                dy = ((held & 8) != 0 ? 1 : 0) - ((held & 4) != 0 ? 1 : 0);
                step = speed;
            } else if (kindOf[s] == 2) {
                step = phoneSpeed;
                int target = (objtip[s] == 2 || objtip[s] == 3) ? pursuitTarget() : -1;
                if (objtip[s] == 4) {
                    // Away from the copy it avoids; with that copy gone it stands.
                    int from = avoidFrom[s];
                    if (from >= 0 && from < obj.length && from != s && typeOf[from] > 0) {
                        int tx = obj[s].getX() - obj[from].getX();
                        int ty = obj[s].getY() - obj[from].getY();
                        dx = tx > 0 ? 1 : tx < 0 ? -1 : 0;
                        dy = ty > 0 ? 1 : ty < 0 ? -1 : 0;
                        if (dx == 0 && dy == 0) {
                            dx = patrol[s];
                        }
                    }
                } else if (target >= 0 && target != s) {
                    int tx = obj[target].getX() - obj[s].getX();
                    int ty = obj[target].getY() - obj[s].getY();
                    dx = tx > 0 ? 1 : tx < 0 ? -1 : 0;
                    dy = ty > 0 ? 1 : ty < 0 ? -1 : 0;
                    if (Math.abs(tx) < step) {
                        dx = 0;
                    }
                    if (Math.abs(ty) < step) {
                        dy = 0;
                    }
                } else {
                    dx = patrol[s];
                }
            }
            int movedX = slide(s, dx, 0, step);
            int movedY = slide(s, 0, dy, step);
            if (kindOf[s] == 2 && dy == 0 && dx == patrol[s] && objtip[s] != 2 && objtip[s] != 3
                    && objtip[s] != 4) {
                // The planned course: there and back again over twice the object's width.
                patrolStep[s] += movedX;
                if (movedX == 0 && step > 0 || patrolStep[s] >= patrolRange[s]) {
                    patrol[s] = -patrol[s];
                    patrolStep[s] = 0;
                }
            }
            moving[s] = movedX != 0 || movedY != 0;
            if (dx > 0) {
                dir[s] = 0;
            } else if (dx < 0) {
                dir[s] = 2;
            } else if (dy < 0) {
                dir[s] = 1;
            } else if (dy > 0) {
                dir[s] = 3;
            }
        }
    }

    /** The keys steer both the 8-direction movement and the platformer. */
    boolean isPlayer(int s) {
        return kindOf[s] == 1 || kindOf[s] == KIND_PLATFORMER;
    }

    /** Rule k (gravity, max fall, walk, jump, double jump) of a platformer type of this level. */
    int platformerRule(int type, int k) {
        int[][] level = platformerRules != null && etap >= 0 && etap < platformerRules.length
                ? platformerRules[etap] : null;
        int[] rules = level != null && type >= 0 && type < level.length ? level[type] : null;
        return rules != null && k < rules.length ? rules[k] : PLATFORMER_DEFAULT[k];
    }

    /**
     * One frame of a platformer: it walks by the left and right keys, jumps by
     * the up key (or the events' jump), falls with gravity up to its highest
     * speed, lands on solid maps and on platforms, and is stopped by walls and
     * ceilings. It moves a pixel at a time, so no speed takes it through a
     * wall; each pixel tests only the tiles under it. Below the level's
     * extent it loses a life and starts again where it was placed.
     */
    void movePlatformer(int s, int held, boolean jumpKey, int levelBottom) {
        int type = typeOf[s];
        int dx = ((held & 2) != 0 ? 1 : 0) - ((held & 1) != 0 ? 1 : 0);
        int movedX = platformSlide(s, dx, 0, platformerRule(type, 2));
        if (jumpKey || jumpAsked[s]) {
            jumpAsked[s] = false;
            if (grounded[s] || jumpsMade[s] == 1 && platformerRule(type, 4) != 0) {
                fallSpeed[s] = -10 * jumpStrength[s];
                fallRest[s] = 0;
                jumpsMade[s]++;
                grounded[s] = false;
            }
        }
        int tenths = fallRest[s] + fallSpeed[s];
        int dy = tenths / 10;
        fallRest[s] = tenths - dy * 10;
        int movedY = platformSlide(s, 0, dy > 0 ? 1 : -1, dy > 0 ? dy : -dy);
        if (movedY != (dy > 0 ? dy : -dy)) {
            // A ceiling ends the rise, the ground the fall.
            fallSpeed[s] = 0;
            fallRest[s] = 0;
        }
        Sprite sp = obj[s];
        grounded[s] = fallSpeed[s] >= 0 && blockedBelow(sp.getX(), sp.getY() + 1, sp.getWidth(), sp.getHeight());
        if (grounded[s]) {
            fallSpeed[s] = 0;
            fallRest[s] = 0;
            jumpsMade[s] = 0;
        } else {
            if (jumpsMade[s] == 0) {
                // Walking off an edge uses up the first jump: a double jump still gives one.
                jumpsMade[s] = 1;
            }
            int most = 10 * platformerRule(type, 1);
            fallSpeed[s] += platformerRule(type, 0);
            if (fallSpeed[s] > most) {
                fallSpeed[s] = most;
            }
        }
        moving[s] = movedX != 0;
        if (dx > 0) {
            dir[s] = 0;
        } else if (dx < 0) {
            dir[s] = 2;
        }
        if (sp.getY() >= levelBottom) {
            life--;
            sp.setPosition(startX[s], startY[s]);
            fallSpeed[s] = 0;
            fallRest[s] = 0;
            jumpsMade[s] = 0;
        }
    }

    /** Moves a platformer a pixel at a time up to step pixels until a map stops it; returns the pixels moved. */
    int platformSlide(int s, int dx, int dy, int step) {
        if (dx == 0 && dy == 0) {
            return 0;
        }
        Sprite sp = obj[s];
        int w = sp.getWidth();
        int h = sp.getHeight();
        int moved = 0;
        while (moved < step) {
            int x = sp.getX() + dx;
            int y = sp.getY() + dy;
            if (dy > 0 ? blockedBelow(x, y, w, h) : tilesUnder(solids, x, y, w, h)) {
                break;
            }
            sp.setPosition(x, y);
            moved++;
        }
        return moved;
    }

    /**
     * A box at (x, y) that has just come one pixel down meets the ground: a
     * solid tile, or a platform tile whose top row its bottom row reached.
     */
    boolean blockedBelow(int x, int y, int w, int h) {
        if (tilesUnder(solids, x, y, w, h)) {
            return true;
        }
        int bottom = y + h - 1;
        for (int i = 0; i < platforms.length; i++) {
            TiledLayer t = platforms[i];
            int th = t.getCellHeight();
            int row = bottom - t.getY();
            if (row >= 0 && row % th == 0 && filledInRow(t, row / th, x, w)) {
                return true;
            }
        }
        return false;
    }

    /** Whether a filled tile of the layers lies under the box: only the tiles the box covers are read. */
    static boolean tilesUnder(TiledLayer[] layers, int x, int y, int w, int h) {
        for (int i = 0; i < layers.length; i++) {
            TiledLayer t = layers[i];
            int top = y - t.getY();
            int bottom = top + h - 1;
            if (bottom < 0 || top >= t.getHeight()) {
                continue;
            }
            int th = t.getCellHeight();
            int r0 = top < 0 ? 0 : top / th;
            int r1 = bottom / th;
            if (r1 >= t.getRows()) {
                r1 = t.getRows() - 1;
            }
            for (int r = r0; r <= r1; r++) {
                if (filledInRow(t, r, x, w)) {
                    return true;
                }
            }
        }
        return false;
    }

    /** Whether row r of the layer has a filled tile between x and x + w - 1 (level coordinates). */
    static boolean filledInRow(TiledLayer t, int r, int x, int w) {
        if (r < 0 || r >= t.getRows()) {
            return false;
        }
        int left = x - t.getX();
        int right = left + w - 1;
        if (right < 0 || left >= t.getWidth()) {
            return false;
        }
        int tw = t.getCellWidth();
        int c0 = left < 0 ? 0 : left / tw;
        int c1 = right / tw;
        if (c1 >= t.getColumns()) {
            c1 = t.getColumns() - 1;
        }
        for (int c = c0; c <= c1; c++) {
            if (t.getCell(c, r) != 0) {
                return true;
            }
        }
        return false;
    }

    /** "на земле?": the platformer stands on a solid map or a platform. */
    boolean onGround(int s) {
        return live(s) && kindOf[s] == KIND_PLATFORMER && grounded[s];
    }

    /** "в прыжке?": the platformer is in the air, rising. */
    boolean inJump(int s) {
        return live(s) && kindOf[s] == KIND_PLATFORMER && !grounded[s] && fallSpeed[s] < 0;
    }

    /** "падает?": the platformer is in the air, not rising. */
    boolean falling(int s) {
        return live(s) && kindOf[s] == KIND_PLATFORMER && !grounded[s] && fallSpeed[s] >= 0;
    }

    /** "прыгнуть": the platformer jumps at its next movement, if it stands (or may jump again in the air). */
    void jump(int s) {
        if (live(s)) {
            jumpAsked[s] = true;
        }
    }

    /** "установить силу прыжка": the speed its jumps start with, in pixels per frame. */
    void setJumpStrength(int s, int v) {
        if (live(s)) {
            jumpStrength[s] = v;
        }
    }

    /** "остановить": a rise ends and a jump asked for is dropped; the fall starts again from rest. */
    void stopMoving(int s) {
        if (live(s)) {
            fallSpeed[s] = 0;
            fallRest[s] = 0;
            jumpAsked[s] = false;
        }
    }

    /** The instance kd of the player's object type, which pursuing objects head for. */
    int pursuitTarget() {
        for (int n = 1; n < kol_obj.length; n++) {
            if (kol_obj[n] > 0 && isPlayer(gr_obj[n][0])) {
                int k = kd >= 0 && kd < kol_obj[n] ? kd : 0;
                return gr_obj[n][k];
            }
        }
        return -1;
    }

    /** Moves an object pixel by pixel up to step pixels; an obstacle stops it. Returns the distance moved. */
    int slide(int s, int dx, int dy, int step) {
        if (dx == 0 && dy == 0) {
            return 0;
        }
        Sprite sp = obj[s];
        int moved = 0;
        for (int i = 0; i < step; i++) {
            sp.move(dx, dy);
            if (hitsObstacle(sp)) {
                sp.move(-dx, -dy);
                break;
            }
            moved++;
        }
        return moved;
    }

    boolean hitsObstacle(Sprite sp) {
        // Hidden objects pass through walls as well, since collisions need both visible.
        boolean wasVisible = sp.isVisible();
        sp.setVisible(true);
        boolean hit = false;
        for (int i = 0; i < obstacles.length && !hit; i++) {
            hit = sp.collidesWith(obstacles[i], false);
        }
        sp.setVisible(wasVisible);
        return hit;
    }

    void animate(boolean advance) {
        for (int s = 0; s < obj.length; s++) {
            if (typeOf[s] == 0) {
                continue;
            }
            int[] seq = sequenceFor(s);
            if (shown[s] != seq) {
                useSequence(s, seq);
                continue;
            }
            Sprite sp = obj[s];
            // Death plays once and stays on its last frame.
            boolean once = wantedAnimation(s) == ANIM_DEAD;
            for (int due = framesDue(s, advance); due > 0; due--) {
                if (once && sp.getFrame() >= sp.getFrameSequenceLength() - 1) {
                    break;
                }
                sp.nextFrame();
            }
        }
    }

    /**
     * Frames an object moves on at this call (one every 50 ms). The default
     * pace is the engine's own: a frame at every tenth of a second.
     */
    private int framesDue(int s, boolean advance) {
        int fps = animFps[s];
        if (animStopped[s] || fps <= 0) {
            return 0;
        }
        if (fps == DEFAULT_FPS) {
            return advance ? 1 : 0;
        }
        animAcc[s] += fps * 5 * MyGameCanvas.STEP_MS;
        int due = animAcc[s] / 1000;
        animAcc[s] -= due * 1000;
        return due;
    }

    // ---- the verbs of the event sheet ----

    private boolean live(int s) {
        return s >= 0 && s < obj.length && typeOf[s] > 0;
    }

    /** The copy in slot s leaves the level for good when the step's events are over. */
    void destroy(int s) {
        if (live(s)) {
            doomed[s] = true;
        }
    }

    /**
     * Takes the copies destroy() named out of the level. A placed copy's slot
     * keeps its invisible sprite (and its depth, for later copies of its type),
     * so obj[n] of typed values still works; a made copy's slot is freed.
     */
    private void removeDestroyed() {
        for (int s = 0; s < obj.length; s++) {
            if (!doomed[s]) {
                continue;
            }
            doomed[s] = false;
            int n = typeOf[s];
            int[] group = gr_obj[n];
            int k = 0;
            while (k < kol_obj[n] && group[k] != s) {
                k++;
            }
            if (k < kol_obj[n]) {
                System.arraycopy(group, k + 1, group, k, kol_obj[n] - k - 1);
                kol_obj[n]--;
            }
            typeOf[s] = 0;
            vis_obj[s] = false;
            obj[s].setVisible(false);
            keptInside[s] = false;
            if (s >= createdFrom) {
                layers.remove(obj[s]);
            }
            if (followed == s) {
                followed = -1;
            }
        }
    }

    /** A new copy of the type at (x, y), made when the step's events are over. */
    void create(int type, int x, int y) {
        if (queued < CREATED_MAX) {
            queuedType[queued] = type;
            queuedX[queued] = x;
            queuedY[queued] = y;
            queued++;
        }
    }

    private void makeCreated() {
        for (int i = 0; i < queued; i++) {
            makeCopy(queuedType[i], queuedX[i], queuedY[i]);
        }
        queued = 0;
    }

    /**
     * A copy of a copy of the type: a live one, else the first placed one even
     * if destroyed, so that a type placed on the level can always be made
     * again. With no free slot or no such type nothing is made.
     */
    private void makeCopy(int type, int x, int y) {
        if (type < 1 || type >= kol_obj.length) {
            return;
        }
        int model = kol_obj[type] > 0 ? gr_obj[type][0] : type < createdFrom && seqGo[type] != null ? type : -1;
        int s = createdFrom;
        while (s < obj.length && typeOf[s] != 0) {
            s++;
        }
        if (model < 0 || s >= createdFrom + CREATED_MAX) {
            return;
        }
        if (s >= obj.length) {
            growSlots(s + 8 < createdFrom + CREATED_MAX ? s + 8 : createdFrom + CREATED_MAX);
        }
        int depth = 0;
        while (depth < layers.getSize() && layers.getLayerAt(depth) != obj[model]) {
            depth++;
        }
        layers.remove(obj[s]);
        Sprite sp = new Sprite(obj[model]);
        sp.setPosition(x, y);
        sp.setVisible(true);
        obj[s] = sp;
        if (depth < layers.getSize()) {
            layers.insert(sp, depth);
        } else {
            layers.append(sp);
        }
        typeOf[s] = type;
        kindOf[s] = kindOf[model];
        objtip[s] = 1;
        vis_obj[s] = true;
        raspxobd[s] = x;
        raspyobd[s] = y;
        placedX[s] = x;
        placedY[s] = y;
        dir[s] = 0;
        moving[s] = false;
        seqGo[s] = seqGo[model];
        seqStop[s] = seqStop[model];
        seqDead[s] = seqDead[model];
        shown[s] = null;
        patrol[s] = 1;
        patrolStep[s] = 0;
        patrolRange[s] = patrolRange[model];
        forcedAnim[s] = 0;
        animFps[s] = DEFAULT_FPS;
        animAcc[s] = 0;
        animStopped[s] = false;
        avoidFrom[s] = -1;
        keptInside[s] = false;
        fallSpeed[s] = 0;
        fallRest[s] = 0;
        grounded[s] = false;
        jumpsMade[s] = 0;
        jumpAsked[s] = false;
        jumpStrength[s] = jumpStrength[model];
        startX[s] = x;
        startY[s] = y;
        useSequence(s, sequenceFor(s));
        if (gr_obj[type].length <= kol_obj[type]) {
            int[] more = new int[kol_obj[type] + 8];
            System.arraycopy(gr_obj[type], 0, more, 0, kol_obj[type]);
            gr_obj[type] = more;
        }
        gr_obj[type][kol_obj[type]++] = s;
    }

    /**
     * Makes room for made copies: every per-slot table gets the length n. The
     * slots come only when a copy is made, so a level that makes none has
     * exactly the slots of its placed objects.
     */
    private void growSlots(int n) {
        int old = obj.length;
        Sprite[] sprites = new Sprite[n];
        System.arraycopy(obj, 0, sprites, 0, old);
        for (int s = old; s < n; s++) {
            sprites[s] = new Sprite(Image.createImage(1, 1));
            sprites[s].setVisible(false);
        }
        obj = sprites;
        objtip = grow(objtip, n);
        raspxobd = grow(raspxobd, n);
        raspyobd = grow(raspyobd, n);
        typeOf = grow(typeOf, n);
        kindOf = grow(kindOf, n);
        dir = grow(dir, n);
        placedX = grow(placedX, n);
        placedY = grow(placedY, n);
        patrol = grow(patrol, n);
        patrolStep = grow(patrolStep, n);
        patrolRange = grow(patrolRange, n);
        forcedAnim = grow(forcedAnim, n);
        animFps = grow(animFps, n);
        animAcc = grow(animAcc, n);
        avoidFrom = grow(avoidFrom, n);
        vis_obj = grow(vis_obj, n);
        moving = grow(moving, n);
        doomed = grow(doomed, n);
        animStopped = grow(animStopped, n);
        keptInside = grow(keptInside, n);
        fallSpeed = grow(fallSpeed, n);
        fallRest = grow(fallRest, n);
        grounded = grow(grounded, n);
        jumpsMade = grow(jumpsMade, n);
        jumpAsked = grow(jumpAsked, n);
        jumpStrength = grow(jumpStrength, n);
        startX = grow(startX, n);
        startY = grow(startY, n);
        int[][][] go = new int[n][][];
        int[][][] stop = new int[n][][];
        int[][][] dead = new int[n][][];
        int[][] seen = new int[n][];
        System.arraycopy(seqGo, 0, go, 0, old);
        System.arraycopy(seqStop, 0, stop, 0, old);
        System.arraycopy(seqDead, 0, dead, 0, old);
        System.arraycopy(shown, 0, seen, 0, old);
        seqGo = go;
        seqStop = stop;
        seqDead = dead;
        shown = seen;
    }

    private static int[] grow(int[] a, int n) {
        int[] b = new int[n];
        System.arraycopy(a, 0, b, 0, a.length);
        return b;
    }

    private static boolean[] grow(boolean[] a, int n) {
        boolean[] b = new boolean[n];
        System.arraycopy(a, 0, b, 0, a.length);
        return b;
    }

    /** The play ends after this step: won shows the victory, otherwise the game over. */
    void endGame(boolean won) {
        playRequest = won ? PLAY_WON : PLAY_LOST;
    }

    /** This level starts again after this step, as the player came into it. */
    void restartLevel() {
        playRequest = PLAY_RESTART_LEVEL;
    }

    /** The first level starts again after this step, with the game's starting values. */
    void restartGame() {
        playRequest = PLAY_RESTART_GAME;
    }

    /** Hides the visible players' sprites; returns which slots it hid. */
    private boolean[] hidePlayers() {
        boolean[] hid = new boolean[obj.length];
        for (int s = 0; s < obj.length; s++) {
            if (typeOf[s] > 0 && isPlayer(s) && obj[s].isVisible()) {
                obj[s].setVisible(false);
                hid[s] = true;
            }
        }
        return hid;
    }

    /** Forces the animation type (ANIM_GO, ANIM_STOP, ANIM_DEAD), or 0 for the engine's choice. */
    void setAnimation(int s, int type) {
        if (live(s) && type >= 0 && type <= ANIM_DEAD) {
            forcedAnim[s] = type;
            useSequence(s, sequenceFor(s));
        }
    }

    /** Frames per second of the copy's animation; 0 or less stands it still. */
    void setAnimationSpeed(int s, int fps) {
        if (live(s)) {
            animFps[s] = fps;
            animAcc[s] = 0;
        }
    }

    /** Shows frame n (from 0) of the sequence the copy shows, kept within the sequence. */
    void setFrameNumber(int s, int n) {
        if (!live(s)) {
            return;
        }
        useSequence(s, sequenceFor(s));
        Sprite sp = obj[s];
        int last = sp.getFrameSequenceLength() - 1;
        sp.setFrame(n < 0 ? 0 : n > last ? last : n);
    }

    void stopAnimation(int s) {
        if (live(s)) {
            animStopped[s] = true;
        }
    }

    void startAnimation(int s) {
        if (live(s)) {
            animStopped[s] = false;
        }
    }

    /** The type of the sequence the copy shows: ANIM_GO, ANIM_DEAD, else ANIM_STOP. */
    int animationOf(int s) {
        if (!live(s)) {
            return ANIM_STOP;
        }
        int[] seq = shown[s];
        for (int d = 0; d < 4; d++) {
            if (seq == seqDead[s][d]) {
                return ANIM_DEAD;
            }
        }
        for (int d = 0; d < 4; d++) {
            if (seq == seqGo[s][d]) {
                return ANIM_GO;
            }
        }
        return ANIM_STOP;
    }

    /** A planned object (state 4) moves away from the copy fromSlot; state 1 puts it back on its course. */
    void avoid(int s, int fromSlot) {
        if (live(s)) {
            objtip[s] = 4;
            avoidFrom[s] = fromSlot;
        }
    }

    /** The copy touches a filled cell of some background map, an obstacle or not. */
    boolean hitsAnyMap(int s) {
        if (!live(s)) {
            return false;
        }
        for (int i = 0; i < maps.length; i++) {
            if (maps[i] != null && obj[s].collidesWith(maps[i], false)) {
                return true;
            }
        }
        return false;
    }

    /** The view follows the copy from now on, within the level's edges. */
    void follow(int s) {
        if (live(s)) {
            followed = s;
        }
    }

    /** The copy can no longer leave the level. */
    void keepInside(int s) {
        if (live(s)) {
            keptInside[s] = true;
            keepInside();
        }
    }

    /** The level's extent: its maps' bounding box from (0, 0), at least the screen. */
    int levelWidth() {
        int w = width;
        for (int i = 0; i < maps.length; i++) {
            if (maps[i] != null && maps[i].getX() + maps[i].getWidth() > w) {
                w = maps[i].getX() + maps[i].getWidth();
            }
        }
        return w;
    }

    int levelHeight() {
        int h = height;
        for (int i = 0; i < maps.length; i++) {
            if (maps[i] != null && maps[i].getY() + maps[i].getHeight() > h) {
                h = maps[i].getY() + maps[i].getHeight();
            }
        }
        return h;
    }

    private static int clamp(int v, int low, int high) {
        return v < low ? low : v > high ? high : v;
    }

    /** Puts the copies kept inside back within the level's extent. */
    private void keepInside() {
        int w = -1;
        int h = -1;
        for (int s = 0; s < obj.length; s++) {
            if (!keptInside[s] || typeOf[s] == 0) {
                continue;
            }
            if (w < 0) {
                w = levelWidth();
                h = levelHeight();
            }
            Sprite sp = obj[s];
            int x = clamp(sp.getX(), 0, w - sp.getWidth());
            int y = clamp(sp.getY(), 0, h - sp.getHeight());
            if (x != sp.getX() || y != sp.getY()) {
                sp.setPosition(x, y);
            }
        }
    }

    /** Centres the view on the followed copy, stopping at the level's edges. */
    private void followView() {
        if (followed < 0) {
            return;
        }
        if (typeOf[followed] == 0) {
            followed = -1;
            return;
        }
        Sprite sp = obj[followed];
        delraspx = clamp(sp.getX() + sp.getWidth() / 2 - width / 2, 0, levelWidth() - width);
        delraspy = clamp(sp.getY() + sp.getHeight() / 2 - height / 2, 0, levelHeight() - height);
    }

    // ---- drawing ----

    void paint(Graphics g) {
        layers.setViewWindow(delraspx, delraspy, width, height);
        // Untouchable players blink: hidden for the first tenth of a second
        // after the hit, shown the next, and so on.
        boolean blinkOff = obtime < untouchableUntil && (obtime - untouchableFrom) / BLINK_MS % 2 == 0;
        boolean[] hidden = blinkOff ? hidePlayers() : null;
        layers.paint(g, 0, 0);
        if (hidden != null) {
            for (int s = 0; s < obj.length; s++) {
                if (hidden[s]) {
                    obj[s].setVisible(true);
                }
            }
        }
        // The screen buffer keeps the font of the last text drawn (a
        // message's bold one): the display's numbers always start from the plain one.
        g.setFont(Font.getDefaultFont());
        // Where the display goes is the project's interface layout (HudLayout,
        // written by the converter); by default the lives stand where the
        // level editor put them and nothing else is drawn.
        if (HudLayout.LIVES_SHOWN) {
            int livesLeft = HudLayout.LIVES_PLACED ? HudLayout.LIVES_X : livesX;
            int livesTop = HudLayout.LIVES_PLACED ? HudLayout.LIVES_Y : livesY;
            for (int i = 0; i < life && i < 50; i++) {
                int x = livesDown ? livesLeft : livesLeft + i * (livesW + 2);
                int y = livesDown ? livesTop + i * (livesH + 2) : livesTop;
                if (livesImage != null) {
                    int w = livesW < livesImage.getWidth() ? livesW : livesImage.getWidth();
                    int h = livesH < livesImage.getHeight() ? livesH : livesImage.getHeight();
                    g.drawRegion(livesImage, 0, 0, w, h, Sprite.TRANS_NONE, x, y, Graphics.TOP | Graphics.LEFT);
                } else {
                    g.setColor(0xE00000);
                    g.fillRect(x, y, livesW, livesH);
                }
            }
        }
        if (HudLayout.SCORE_SHOWN) {
            drawOutlined(g, String.valueOf(score), HudLayout.SCORE_X, HudLayout.SCORE_Y, HudLayout.SCORE_COLOR);
        }
        if (HudLayout.TIME_SHOWN) {
            int seconds = obtime / 1000;
            int second = seconds % 60;
            g.setColor(HudLayout.TIME_COLOR);
            g.drawString((seconds / 60) + (second < 10 ? ":0" : ":") + second, HudLayout.TIME_X, HudLayout.TIME_Y,
                    Graphics.TOP | Graphics.LEFT);
        }
        paintShownVariables(g);
        if (messageText != null && obtime < messageUntil) {
            paintMessage(g);
        }
    }

    // The variables the display shows besides the score: per[shownIndex[i]]
    // at (shownAt[2 * i], shownAt[2 * i + 1]) in shownColor[i]. HudLayout.java
    // holds them only in a game that shows some, with the class HudVariables,
    // which hands them over as it is made; found by name, so that a game
    // without them keeps the classes it always had.
    static int[] shownIndex;
    static int[] shownAt;
    static int[] shownColor;

    static {
        try {
            Class.forName("HudVariables").newInstance();
        } catch (Exception e) {
            // No such class: the game shows none.
        }
        try {
            Class.forName("PlatformerRules").newInstance();
        } catch (Exception e) {
            // No such class: platformers keep the default rules and no map is a platform.
        }
    }

    private void paintShownVariables(Graphics g) {
        if (shownIndex == null) {
            return;
        }
        for (int i = 0; i < shownIndex.length; i++) {
            if (shownIndex[i] < per.length) {
                g.setColor(shownColor[i]);
                g.drawString(String.valueOf(per[shownIndex[i]]), shownAt[2 * i], shownAt[2 * i + 1],
                        Graphics.TOP | Graphics.LEFT);
            }
        }
    }

    /**
     * The score stays readable over any level: its digits get a one-pixel
     * edge in black when they are light, in white when they are dark.
     */
    static void drawOutlined(Graphics g, String text, int x, int y, int colour) {
        int luma = (((colour >> 16) & 0xFF) * 299 + ((colour >> 8) & 0xFF) * 587 + (colour & 0xFF) * 114) / 1000;
        g.setColor(luma > 127 ? 0x000000 : 0xFFFFFF);
        int anchor = Graphics.TOP | Graphics.LEFT;
        g.drawString(text, x - 1, y, anchor);
        g.drawString(text, x + 1, y, anchor);
        g.drawString(text, x, y - 1, anchor);
        g.drawString(text, x, y + 1, anchor);
        g.setColor(colour);
        g.drawString(text, x, y, anchor);
    }

    // ---- messages ----

    // The message on screen (the action "message"): its text, where it stands (0 the
    // middle, 1 the top, 2 the bottom) and the level time it goes at.
    String messageText;
    int messagePlace;
    int messageUntil;

    /** Shows text for ms milliseconds of level time; a newer message replaces the older. */
    void message(String text, int place, int ms) {
        messageText = text;
        messagePlace = place;
        messageUntil = obtime + ms;
    }

    private void paintMessage(Graphics g) {
        Font f = Font.getFont(Font.FACE_SYSTEM, Font.STYLE_BOLD, Font.SIZE_MEDIUM);
        g.setFont(f);
        int w = f.stringWidth(messageText) + 8;
        int h = f.getHeight() + 4;
        if (w > width) {
            w = width;
        }
        int x = (width - w) / 2;
        int y = messagePlace == 1 ? 2 : messagePlace == 2 ? height - h - 2 : (height - h) / 2;
        g.setColor(0xFFFFCC);
        g.fillRect(x, y, w, h);
        g.setColor(0x000000);
        g.drawRect(x, y, w - 1, h - 1);
        g.drawString(messageText, width / 2, y + 2, Graphics.HCENTER | Graphics.TOP);
    }
}

/**
 * The phone's keys in the codes the game compares with, whoever made the
 * phone: the digits, * and # as they are; the arrows -1 up, -2 down, -3 left,
 * -4 right and select -5 through getGameAction, since makers send codes of
 * their own for the joystick; the soft keys -6 left and -7 right. Soft keys
 * have no game action, so they are told by the maker's codes, read from
 * microedition.platform (Siemens -1/-4, Motorola -21/-22, the others -6/-7),
 * or else by a key name with "SOFT" in it. A code none of these explain is
 * left as it came.
 */
final class PhoneKeys {
    // The maker's soft key codes, left then right: null when the platform names
    // no maker we know; read once.
    private static int[] makerSoft;
    private static boolean platformRead;

    private PhoneKeys() {
    }

    static int gameKey(Canvas canvas, int code) {
        if (code >= Canvas.KEY_NUM0 && code <= Canvas.KEY_NUM9 || code == Canvas.KEY_STAR
                || code == Canvas.KEY_POUND) {
            return code;
        }
        // A maker's own soft key codes come first: Siemens' -1 is a soft key there, not "up".
        int[] soft = makerSoft();
        if (soft != null) {
            if (code == soft[0]) {
                return -6;
            }
            if (code == soft[1]) {
                return -7;
            }
        }
        switch (gameAction(canvas, code)) {
            case Canvas.UP: return -1;
            case Canvas.DOWN: return -2;
            case Canvas.LEFT: return -3;
            case Canvas.RIGHT: return -4;
            case Canvas.FIRE: return -5;
            default: break;
        }
        if (code == -6 || code == -7) {
            // Most phones' soft keys (Motorola's newer ones too), where no arrow has the code.
            return code;
        }
        String name = keyName(canvas, code);
        if (name != null && name.indexOf("SOFT") >= 0) {
            if (name.indexOf("LEFT") >= 0 || name.indexOf('1') >= 0) {
                return -6;
            }
            if (name.indexOf("RIGHT") >= 0 || name.indexOf('2') >= 0) {
                return -7;
            }
        }
        return code;
    }

    static synchronized int[] makerSoft() {
        if (!platformRead) {
            platformRead = true;
            makerSoft = softKeysOf(System.getProperty("microedition.platform"));
        }
        return makerSoft;
    }

    /** The soft key codes a platform's maker sends, or null for a maker not known here. */
    static int[] softKeysOf(String platform) {
        if (platform == null) {
            return null;
        }
        String p = platform.toLowerCase();
        if (p.startsWith("sie") || p.indexOf("siemens") >= 0) {
            return new int[] {-1, -4};
        }
        if (p.startsWith("moto") || p.indexOf("motorola") >= 0) {
            return new int[] {-21, -22};
        }
        if (p.startsWith("nokia") || p.indexOf("sonyericsson") >= 0 || p.indexOf("samsung") >= 0
                || p.startsWith("sgh") || p.startsWith("lg")) {
            return new int[] {-6, -7};
        }
        return null;
    }

    // A phone may refuse a code it does not know with an IllegalArgumentException.
    private static int gameAction(Canvas canvas, int code) {
        try {
            return canvas.getGameAction(code);
        } catch (RuntimeException e) {
            return 0;
        }
    }

    private static String keyName(Canvas canvas, int code) {
        try {
            String name = canvas.getKeyName(code);
            return name == null ? null : name.toUpperCase();
        } catch (RuntimeException e) {
            return null;
        }
    }
}
