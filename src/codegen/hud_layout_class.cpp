/*
 * Builds the Java text of the HudLayout class from the interface layout, the game variables and
 * the placed lives indicators. Small helpers each return one constant declaration, and
 * hudLayoutClass appends them in order, followed by arrays whose entries correspond by position.
 * shownVariables comes last because it writes the class's closing brace, and it may add a second
 * class, HudVariables, after it. Nothing is written to disk here; the caller gets the bytes, with
 * CRLF line ends.
 */
#include "codegen/hud_layout_class.h"

#include "codegen/java_text.h"
#include "codegen/sound_resources.h"

#include <algorithm>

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

QByteArray colourValue(QRgb value)
{
    // The mask drops alpha and the padding keeps six digits: opaque blue 0xFF0000FF becomes FF,
    // then 0x0000FF. The prefix is added after toUpper, so its x stays lower case.
    return "0x" + QByteArray::number(value & 0xFFFFFF, 16).toUpper().rightJustified(6, '0');
}

QByteArray colour(const char* name, QRgb value)
{
    return QByteArray("    static final int ") + name + " = " + colourValue(value) + ";\r\n";
}

// The variables shown besides the score, by their place in the list, close
// the class, with a class the canvas makes by name to be handed them. A
// layout showing none closes the class as it always did. A name the list does not
// have (a hand-edited interface.ini) is not drawn.
QByteArray shownVariables(const InterfaceLayout& layout, const GameVariables& variables)
{
    // The three lists grow together: each variable found adds one index, two coordinates and one
    // colour.
    QByteArray index, at, colours;
    for (const ShownVariable& shown : layout.variables) {
        // The search skips the first variable, so a layout entry with only that one's name is
        // dropped like an unknown name. The empty check keeps the start from passing the end.
        const auto found = std::find_if(variables.begin() + (variables.empty() ? 0 : 1), variables.end(),
                                        [&](const GameVariable& v) { return v.name == shown.name; });
        if (found == variables.end())
            continue;
        // Chosen before index grows, and from what was written rather than the loop position, so
        // skipped names leave no stray comma.
        const char* separator = index.isEmpty() ? "" : ", ";
        // The position counts from the start of the whole list, so the third variable gives 2, the
        // same place it has in VAR_START and VAR_KEPT.
        index += separator + QByteArray::number(found - variables.begin());
        at += separator + QByteArray::number(shown.x) + ", " + QByteArray::number(shown.y);
        colours += separator + colourValue(shown.colour);
    }
    if (index.isEmpty())
        return "}\r\n";
    return "    static final int[] VAR_SHOWN = {" + index + "};\r\n"
           "    static final int[] VAR_AT = {" + at + "};\r\n"
           "    static final int[] VAR_COLOR = {" + colours + "};\r\n"
           "}\r\n"
           "\r\n"
           "final class HudVariables {\r\n"
           "    public HudVariables() {\r\n"
           "        GameLevel.shownIndex = HudLayout.VAR_SHOWN;\r\n"
           "        GameLevel.shownAt = HudLayout.VAR_AT;\r\n"
           "        GameLevel.shownColor = HudLayout.VAR_COLOR;\r\n"
           "    }\r\n"
           "}\r\n";
}

} // namespace

QByteArray hudLayoutClass(const InterfaceLayout& layout, const GameVariables& variables,
                          const std::vector<PlacedLives>& placedLives, bool gameShell, const QString& gameName,
                          bool gameSounds, int untouchableMs)
{
    // Constants and two small arrays: the compiler puts the constants' values
    // into the canvas.
    QByteArray text = "// Written by Karvento from the project's interface layout (interface.ini).\r\n"
                      "final class HudLayout {\r\n";
    // Positions and colours are written even when their flag is false, so these constants exist
    // for every layout.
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
    text += number("UNTOUCHABLE_MS", untouchableMs);
    // Without the shell, GAME_SHELL and GAME_NAME are not declared at all, and gameSounds has no
    // effect.
    if (gameShell) {
        text += flag("GAME_SHELL", true);
        text += "    static final String GAME_NAME = ";
        appendJavaString(text, gameName);
        text += ";\r\n";
        text += shellSoundSwitch(gameSounds);
    }
    // Covers every variable, including the first, in list order; leaving one out would shift the
    // indexes in VAR_SHOWN.
    text += "    static final int[] VAR_START = {";
    for (size_t i = 0; i < variables.size(); ++i)
        text += (i ? ", " : "") + QByteArray::number(variables[i].start);
    text += "};\r\n    static final boolean[] VAR_KEPT = {";
    for (size_t i = 0; i < variables.size(); ++i)
        text += QByteArray(i ? ", " : "") + (variables[i].kept ? "true" : "false");
    text += "};\r\n    static final String[] LIVES_PICTURE = {";
    for (size_t i = 0; i < placedLives.size(); ++i) {
        text += i ? ", " : "";
        // An indicator without a picture still takes a slot, as null, so the later ones keep their
        // index.
        if (placedLives[i].picture.isEmpty())
            text += "null";
        else
            appendJavaString(text, placedLives[i].picture);
    }
    text += "};\r\n    static final int[] LIVES_AT = {";
    for (size_t i = 0; i < placedLives.size(); ++i) {
        const PlacedLives& p = placedLives[i];
        // Four numbers per indicator: x, y, width, height. Indicator i starts at 4 * i, so the
        // second one fills elements 4 to 7.
        text += (i ? ", " : "") + QByteArray::number(p.x) + ", " + QByteArray::number(p.y) + ", "
            + QByteArray::number(p.width) + ", " + QByteArray::number(p.height);
    }
    text += "};\r\n    static final boolean[] LIVES_VERTICAL = {";
    for (size_t i = 0; i < placedLives.size(); ++i)
        text += QByteArray(i ? ", " : "") + (placedLives[i].vertical ? "true" : "false");
    text += "};\r\n";
    text += shownVariables(layout, variables);
    return text;
}

} // namespace karvento
