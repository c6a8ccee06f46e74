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
    static final boolean GAME_SHELL = true;
    static final String GAME_NAME = "Жуки";
    static final boolean GAME_SOUNDS = false;
    static void sound(boolean on) {
    }
    static void hold(boolean held) {
    }
    static final int[] VAR_START = {0};
    static final boolean[] VAR_KEPT = {true};
    static final String[] LIVES_PICTURE = {};
    static final int[] LIVES_AT = {};
    static final boolean[] LIVES_VERTICAL = {};
}
