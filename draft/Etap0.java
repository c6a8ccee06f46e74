// Level class of the game. The converter makes one copy per level, renaming
// Etap0/etap0 after the level's number, and appends the level's event code
// to the method events() at the end, followed by the two closing braces.
public class Etap0 extends GameLevel {
    Etap0data etap0data = new Etap0data();

    void load() {
        Etap0data d = etap0data;
        build(d.adfon, d.pole, d.tileWidth, d.tileHeight, d.columns, d.rows,
                d.fonxt, d.fonyt, d.number_fon, d.fon_obstacle, d.quanfon,
                d.adobj, d.tileWidthob, d.tileHeightob, d.raspxob, d.raspyob,
                d.group_obj, d.type_obj, d.obj_go, d.obj_stop, d.obj_dead,
                d.quanobj, d.adlives, d.lives_xt, d.lives_yt, d.lives_w, d.lives_h, d.skorobj1);
    }

    void dataKeyPressed(int keyCode) {
        etap0data.keyPressed(keyCode);
    }

    void dataKeyReleased(int keyCode) {
        etap0data.keyReleased(keyCode);
    }

    void setKeyCode(int keyCode) {
        etap0data.keyCode1 = keyCode;
    }

    int heldKeys() {
        Etap0data d = etap0data;
        return (d.left ? 1 : 0) | (d.right ? 2 : 0) | (d.up ? 4 : 0) | (d.down ? 8 : 0);
    }

    // The event code of the level follows: one statement per line.
    void events() {
