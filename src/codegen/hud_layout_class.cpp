#include "codegen/hud_layout_class.h"

namespace karvento {

namespace {

QByteArray flag(const char* name, bool value)
{
    return QByteArray("    static final boolean ") + name + (value ? " = true;\r\n" : " = false;\r\n");
}

QByteArray number(const char* name, int value)
{
    return QByteArray("    static final int ") + name + " = " + QByteArray::number(value) + ";\r\n";
}

QByteArray colour(const char* name, QRgb value)
{
    return QByteArray("    static final int ") + name + " = 0x"
        + QByteArray::number(value & 0xFFFFFF, 16).toUpper().rightJustified(6, '0') + ";\r\n";
}

} // namespace

QByteArray hudLayoutClass(const InterfaceLayout& layout)
{
    // Constants only: the compiler puts their values into the canvas, so the
    // phone's JAR carries no class for them.
    QByteArray text = "// Written by Karvento from the project's interface layout (interface.ini).\r\n"
                      "final class HudLayout {\r\n";
    text += flag("LIVES_SHOWN", layout.livesShown);
    text += flag("LIVES_PLACED", layout.livesPlaced);
    text += number("LIVES_X", layout.livesX);
    text += number("LIVES_Y", layout.livesY);
    text += flag("SCORE_SHOWN", layout.score.shown);
    text += number("SCORE_X", layout.score.x);
    text += number("SCORE_Y", layout.score.y);
    text += colour("SCORE_COLOR", layout.score.colour);
    text += flag("TIME_SHOWN", layout.time.shown);
    text += number("TIME_X", layout.time.x);
    text += number("TIME_Y", layout.time.y);
    text += colour("TIME_COLOR", layout.time.colour);
    text += "}\r\n";
    return text;
}

} // namespace karvento
