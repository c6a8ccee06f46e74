#include "events/key_pad.h"

namespace karvento {

const std::vector<KeyPadButton>& keyPadButtons()
{
    // The soft keys carry the codes phones commonly report for them, so a
    // key-press condition on "L" or "R" has something to compare with.
    static const std::vector<KeyPadButton> table{
        {"SpeedButton6", 8, 8, "L", "ls", "-6"},
        {"SpeedButton7", 104, 8, "R", "rs", "-7"},
        {"SpeedButton1", 56, 24, "|", "vu", "-1"},
        {"SpeedButton2", 24, 56, "--", "vl", "-3"},
        {"SpeedButton5", 56, 56, "E", "venter", "-5"},
        {"SpeedButton3", 88, 56, "--", "vr", "-4"},
        {"SpeedButton4", 56, 88, "|", "vd", "-2"},
        {"SpeedButton8", 24, 128, "1", "1", "49"},
        {"SpeedButton9", 56, 128, "2", "2", "50"},
        {"SpeedButton10", 88, 128, "3", "3", "51"},
        {"SpeedButton11", 24, 160, "4", "4", "52"},
        {"SpeedButton12", 56, 160, "5", "5", "53"},
        {"SpeedButton13", 88, 160, "6", "6", "54"},
        {"SpeedButton14", 24, 192, "7", "7", "55"},
        {"SpeedButton15", 56, 192, "8", "8", "56"},
        {"SpeedButton16", 88, 192, "9", "9", "57"},
        {"SpeedButton17", 24, 224, "*", "*", "42"},
        {"SpeedButton18", 56, 224, "0", "0", "48"},
        {"SpeedButton19", 88, 224, "#", "#", "35"},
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
