#include "events/key_pad.h"

namespace karvento {

const std::vector<KeyPadButton>& keyPadButtons()
{
    // The soft keys carry the codes phones commonly report for them, so a
    // key-press condition on "L" or "R" has something to compare with.
    static const std::vector<KeyPadButton> table{
        {"keyLeftSoft", 8, 8, "L", "ls", "-6"},
        {"keyRightSoft", 104, 8, "R", "rs", "-7"},
        {"keyUp", 56, 24, "|", "vu", "-1"},
        {"keyLeft", 24, 56, "--", "vl", "-3"},
        {"keyFire", 56, 56, "E", "venter", "-5"},
        {"keyRight", 88, 56, "--", "vr", "-4"},
        {"keyDown", 56, 88, "|", "vd", "-2"},
        {"key1", 24, 128, "1", "1", "49"},
        {"key2", 56, 128, "2", "2", "50"},
        {"key3", 88, 128, "3", "3", "51"},
        {"key4", 24, 160, "4", "4", "52"},
        {"key5", 56, 160, "5", "5", "53"},
        {"key6", 88, 160, "6", "6", "54"},
        {"key7", 24, 192, "7", "7", "55"},
        {"key8", 56, 192, "8", "8", "56"},
        {"key9", 88, 192, "9", "9", "57"},
        {"keyStar", 24, 224, "*", "*", "42"},
        {"key0", 56, 224, "0", "0", "48"},
        {"keyPound", 88, 224, "#", "#", "35"},
    };
    return table;
}

QString keyTokenInJava(const QString& token)
{
    if (token == QLatin1String("*"))
        return QStringLiteral("star");
    if (token == QLatin1String("#"))
        return QStringLiteral("pound");
    return token;
}

} // namespace karvento
