// Written by Karvento from the project's interface layout (interface.ini).
final class HudLayout {
    static final boolean LIVES_SHOWN = true;
    static final boolean LIVES_PLACED = true;
    static final int LIVES_X = 150;
    static final int LIVES_Y = 250;
    static final boolean SCORE_SHOWN = true;
    static final int SCORE_X = 200;
    static final int SCORE_Y = 2;
    static final int SCORE_COLOR = 0x00C000;
    static final boolean TIME_SHOWN = true;
    static final int TIME_X = 2;
    static final int TIME_Y = 290;
    static final int TIME_COLOR = 0x8000FF;
    static final int UNTOUCHABLE_MS = 0;
    static final int[] VAR_START = {0};
    static final boolean[] VAR_KEPT = {true};
    static final String[] LIVES_PICTURE = {};
    static final int[] LIVES_AT = {};
    static final boolean[] LIVES_VERTICAL = {};
}
