/*
 * Writes the Java source of a class whose constructor hands GameLevel two tables: platformer rules
 * by level and type, and platform flags by level and map placement. levelRules and levelPlatforms
 * each give one level's element, or the word null when it has nothing to say. platformerRulesClass
 * joins these elements and drops the whole class when both tables hold only nulls.
 */
#include "codegen/platformer_rules_class.h"

#include "codegen/level_placements.h"

namespace karvento {

namespace {

QByteArray number(int n)
{
    return QByteArray::number(n);
}

// {null, {g, f, w, j, d}, ...} by type number, or null for a level without platformers.
QByteArray levelRules(const Project& project, int level)
{
    // The highest platformer type sets the array's length, and types after it get no element. With
    // platformers at types 2 and 4 the result is {null, null, {...}, null, {...}}: index 0 is a
    // filler, so the game can index by the type number itself.
    const ActiveLevelState& state = project.activeState[level];
    int last = 0;
    for (int t = 1; t <= state.typeCount && t <= capacity::activeTypes; ++t)
        if (state.typeMoveKind[t] == platformerMoveKind)
            last = t;
    if (last == 0)
        return "null";
    QByteArray out = "{null";
    for (int t = 1; t <= last; ++t) {
        if (state.typeMoveKind[t] != platformerMoveKind) {
            out += ", null";
            continue;
        }
        const PlatformerRules r = keptWithinLimits(project.behaviours[level].platformer[t]);
        out += ", {" + number(r.gravity) + ", " + number(r.maxFall) + ", " + number(r.walkSpeed) + ", "
            + number(r.jumpStrength) + ", " + number(r.doubleJump ? 1 : 0) + "}";
    }
    return out + "}";
}

// {false, true, ...} by map placement, or null for a level without platforms.
QByteArray levelPlatforms(const Project& project, int level, bool& any)
{
    const LevelPlacements placements = levelPlacements(project, level);
    QByteArray out;
    bool some = false;
    // Placements that are no platform still add false, since the game matches flags to placements
    // by position. Types count from 1 and the platform array from 0, so type 1 reads platform[0];
    // a type out of range counts as no platform.
    for (const GamePlacement& p : placements.background) {
        const bool platform = p.type >= 1 && p.type <= capacity::backgroundTypes
            && project.behaviours[level].platform[static_cast<size_t>(p.type - 1)];
        some = some || platform;
        out += QByteArray(out.isEmpty() ? "" : ", ") + (platform ? "true" : "false");
    }
    // any gathers over the calls for all levels and is never reset here, so the caller starts it
    // as false.
    any = any || some;
    return some ? "{" + out + "}" : QByteArray("null");
}

} // namespace

QByteArray platformerRulesClass(const Project& project)
{
    QByteArray rules;
    QByteArray platforms;
    bool anyRules = false;
    bool anyPlatforms = false;
    for (int level = 1; level <= project.levelCount && level <= capacity::activeTableLevels; ++level) {
        const QByteArray r = levelRules(project, level);
        // Compares with the exact word levelRules returns for an empty level; the two must change
        // together.
        anyRules = anyRules || r != "null";
        rules += QByteArray(level > 1 ? ", " : "") + r;
        platforms += QByteArray(level > 1 ? ", " : "") + levelPlatforms(project, level, anyPlatforms);
    }
    // One filled table is enough to write both; the other then lists null for each level.
    if (!anyRules && !anyPlatforms)
        return {};
    return "\r\n"
           "// Written by Karvento from the platformer behaviours (behaviours.ini).\r\n"
           "final class PlatformerRules {\r\n"
           "    public PlatformerRules() {\r\n"
           "        GameLevel.platformerRules = new int[][][] {"
        + rules
        + "};\r\n"
          "        GameLevel.platformMaps = new boolean[][] {"
        + platforms
        + "};\r\n"
          "    }\r\n"
          "}\r\n";
}

} // namespace karvento
