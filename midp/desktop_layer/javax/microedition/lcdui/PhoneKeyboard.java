package javax.microedition.lcdui;

/**
 * The key codes and names a phone's maker gives its keys, for getGameAction
 * and getKeyName: a game played here meets the keys of the phone it says it
 * runs on. The keyboard is the host's property karvento.keyboard ("nokia",
 * "siemens", "motorola") or else follows microedition.platform; the usual
 * one (-1..-4 arrows, -5 select, -6 and -7 soft keys) is the default.
 */
final class PhoneKeyboard {
    static final String PROPERTY = "karvento.keyboard";

    // up, down, left, right, select, left soft, right soft
    private static final int[] USUAL = {-1, -2, -3, -4, -5, -6, -7};
    private static final int[] SIEMENS = {-59, -60, -61, -62, -26, -1, -4};
    private static final int[] MOTOROLA = {-1, -6, -2, -5, -20, -21, -22};
    private static final int[] ACTIONS = {Canvas.UP, Canvas.DOWN, Canvas.LEFT, Canvas.RIGHT, Canvas.FIRE};
    private static final String[] USUAL_NAMES = {"Up", "Down", "Left", "Right", "Select", "Soft1", "Soft2"};
    private static final String[] SOFT_NAMES = {"Up", "Down", "Left", "Right", "Select", "SOFT1", "SOFT2"};

    private PhoneKeyboard() {
    }

    private static int[] codes() {
        String kind = System.getProperty(PROPERTY);
        if (kind == null) {
            String platform = System.getProperty("microedition.platform");
            kind = platform == null ? "" : platform.toLowerCase();
        }
        if (kind.startsWith("sie")) {
            return SIEMENS;
        }
        if (kind.startsWith("moto")) {
            return MOTOROLA;
        }
        return USUAL;
    }

    static int gameAction(int keyCode) {
        switch (keyCode) {
            case Canvas.KEY_NUM2: return Canvas.UP;
            case Canvas.KEY_NUM8: return Canvas.DOWN;
            case Canvas.KEY_NUM4: return Canvas.LEFT;
            case Canvas.KEY_NUM6: return Canvas.RIGHT;
            case Canvas.KEY_NUM5: return Canvas.FIRE;
            case Canvas.KEY_NUM1: return Canvas.GAME_A;
            case Canvas.KEY_NUM3: return Canvas.GAME_B;
            case Canvas.KEY_NUM7: return Canvas.GAME_C;
            case Canvas.KEY_NUM9: return Canvas.GAME_D;
            default: break;
        }
        int[] codes = codes();
        for (int i = 0; i < ACTIONS.length; i++) {
            if (codes[i] == keyCode) {
                return ACTIONS[i];
            }
        }
        return 0;
    }

    static int keyCode(int gameAction) {
        int[] codes = codes();
        for (int i = 0; i < ACTIONS.length; i++) {
            if (ACTIONS[i] == gameAction) {
                return codes[i];
            }
        }
        switch (gameAction) {
            case Canvas.GAME_A: return Canvas.KEY_NUM1;
            case Canvas.GAME_B: return Canvas.KEY_NUM3;
            case Canvas.GAME_C: return Canvas.KEY_NUM7;
            case Canvas.GAME_D: return Canvas.KEY_NUM9;
            default: throw new IllegalArgumentException("game action " + gameAction);
        }
    }

    static String keyName(int keyCode) {
        if (keyCode >= Canvas.KEY_NUM0 && keyCode <= Canvas.KEY_NUM9 || keyCode == Canvas.KEY_STAR
                || keyCode == Canvas.KEY_POUND) {
            return String.valueOf((char) keyCode);
        }
        int[] codes = codes();
        String[] names = codes == USUAL ? USUAL_NAMES : SOFT_NAMES;
        for (int i = 0; i < codes.length; i++) {
            if (codes[i] == keyCode) {
                return names[i];
            }
        }
        throw new IllegalArgumentException("key code " + keyCode);
    }
}
