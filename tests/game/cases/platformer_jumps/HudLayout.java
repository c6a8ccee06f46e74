// Written by Karvento from the project's interface layout (interface.ini).
final class HudLayout {
    static final boolean LIVES_SHOWN = true;
    static final boolean LIVES_PLACED = false;
    static final int LIVES_X = 0;
    static final int LIVES_Y = 0;
    static final boolean SCORE_SHOWN = false;
    static final int SCORE_X = 2;
    static final int SCORE_Y = 2;
    static final int SCORE_COLOR = 0x000000;
    static final boolean TIME_SHOWN = false;
    static final int TIME_X = 2;
    static final int TIME_Y = 16;
    static final int TIME_COLOR = 0x000000;
    static final int UNTOUCHABLE_MS = 0;
    static final int[] VAR_START = {0};
    static final boolean[] VAR_KEPT = {true};
    static final String[] LIVES_PICTURE = {};
    static final int[] LIVES_AT = {};
    static final boolean[] LIVES_VERTICAL = {};
}

// Written by Karvento from the platformer behaviours (behaviours.ini).
final class PlatformerRules {
    public PlatformerRules() {
        GameLevel.platformerRules = new int[][][] {{null, {10, 8, 3, 8, 0}, {10, 8, 3, 10, 1}}};
        GameLevel.platformMaps = new boolean[][] {{false, false, true}};
    }
}
