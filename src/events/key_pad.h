// The phone keypad of the key selection dialog: where each button sits, its
// caption, and the token and key code it returns.
#pragma once

#include <QString>

#include <vector>

namespace karvento {

struct KeyPadButton {
    const char* name;    // the button's object name: "key5", "keyLeftSoft", ...
    int left;
    int top;
    const char* caption;
    const char* token;   // keyToken: shown on the sheet, used by double presses
    const char* code;    // keyCode: compared with the pressed key's code
};

// All 19 buttons, each 25 x 25 pixels, in the order the dialog creates them.
const std::vector<KeyPadButton>& keyPadButtons();
constexpr int keyPadButtonSize = 25;

// The token as the double-press condition writes it in Java: "*" and "#" are
// not identifiers, so the game names them star and pound.
QString keyTokenInJava(const QString& token);

} // namespace karvento
