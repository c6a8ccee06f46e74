/*
 * Resolves the placed objects of one level into two lists of number and type pairs, active objects
 * first and background objects after them. Each table is walked up to its own placedCount, and
 * each present placement has its typeText checked against the type count of its own kind. The
 * first text that names no type ends the whole walk with an exception, so a caller gets complete
 * lists or none.
 */
#include "codegen/level_placements.h"

#include "model/errors.h"
#include "model/rounding.h"

#include <cmath>

namespace karvento {

namespace {

// typeText, read as a number and rounded, names the type. One that names no
// loaded type would hand the game leftovers of an earlier project, so it stops
// the conversion instead.
int resolveType(const QString& typeText, int typeCount, int level, int placed, const char* kindWords)
{
    bool ok = false;
    const double value = typeText.trimmed().toDouble(&ok);
    // Text that is not a number, not finite or 1e9 and beyond becomes 0, which the test below
    // refuses because types count from 1. The bound also keeps the rounded value within int. "2.4"
    // names type 2.
    const int type = ok && std::isfinite(value) && std::fabs(value) < 1e9 ? roundHalfEven(value) : 0;
    if (type < 1 || type > typeCount) {
        throw KarventoError(QStringLiteral("Уровень %1, %2 объект %3: номер типа «%4» не указывает ни на один "
                                           "загруженный тип уровня (их %5).")
                                .arg(level)
                                .arg(QString::fromUtf8(kindWords))
                                .arg(placed)
                                .arg(typeText)
                                .arg(typeCount));
    }
    return type;
}

} // namespace

LevelPlacements levelPlacements(const Project& project, int level)
{
    LevelPlacements result;
    const ActiveLevelState& activeState = project.activeState[level];
    for (int i = 1; i <= activeState.placedCount; ++i) {
        const PlacedActive& placed = project.activePlaced[level][i];
        // The number stored is i, the place in the table, so a deleted placement leaves a gap:
        // with placement 2 of three deleted, the list holds numbers 1 and 3.
        if (placed.present)
            result.active.push_back({i, resolveType(placed.typeText, activeState.typeCount, level, i, "активный")});
    }
    const BackgroundLevelState& backgroundState = project.backgroundState[level];
    for (int i = 1; i <= backgroundState.placedCount; ++i) {
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        if (placed.present)
            result.background.push_back({i, resolveType(placed.typeText, backgroundState.typeCount, level, i, "фоновый")});
    }
    return result;
}

} // namespace karvento
