/*
 * Fills, compares and empties the project's tables. The four methods that add types and placements
 * share one order: find the level's counts, refuse if full, reach the next slot, then raise the
 * count, so slots are handed out from 1 upwards. TileCells and AnimTable keep their cells in flat
 * storage and check one-based coordinates before using them.
 */
#include "model/project.h"

#include <algorithm>

#include <tuple>

namespace karvento {

void throwIndexOutOfRange(int index, int capacity)
{
    throw KarventoError(QStringLiteral("Номер %1 вне допустимых пределов 1..%2.").arg(index).arg(capacity));
}

bool operator==(const PlacedBackground& a, const PlacedBackground& b)
{
    // std::tie compares references, so nothing is copied. A field added to the struct must be
    // added on both sides, or a change to it goes unnoticed.
    return std::tie(a.typeText, a.x, a.y, a.objectId, a.typeIndex, a.bitmapName, a.tileWidth, a.tileHeight, a.present)
        == std::tie(b.typeText, b.x, b.y, b.objectId, b.typeIndex, b.bitmapName, b.tileWidth, b.tileHeight, b.present);
}

bool operator==(const PlacedActive& a, const PlacedActive& b)
{
    return std::tie(a.typeText, a.x, a.y, a.objectId, a.typeIndex, a.bitmapName, a.width, a.height, a.present)
        == std::tie(b.typeText, b.x, b.y, b.objectId, b.typeIndex, b.bitmapName, b.width, b.height, b.present);
}

bool operator==(const IndicatorStrip& a, const IndicatorStrip& b)
{
    return std::tie(a.text, a.x, a.y, a.bitmapName, a.width, a.height, a.orientation, a.unused, a.following)
        == std::tie(b.text, b.x, b.y, b.bitmapName, b.width, b.height, b.orientation, b.unused, b.following);
}

bool operator==(const EventRow& a, const EventRow& b)
{
    // The OneBased fields compare by value: a table that was never written equals one filled with
    // empty strings.
    return std::tie(a.conditionText, a.conditionCode, a.conditionObjects, a.actionText, a.actionCode, a.actionObjects,
                    a.kind, a.countsExtraEvent)
        == std::tie(b.conditionText, b.conditionCode, b.conditionObjects, b.actionText, b.actionCode, b.actionObjects,
                    b.kind, b.countsExtraEvent);
}

int& TileCells::operator()(int row, int column)
{
    // Computed first, so a bad coordinate throws before storage is taken. A mere read through a
    // non-const map also lands in this overload and allocates all the cells.
    const size_t i = index(row, column);
    if (cells_.empty())
        cells_.assign(static_cast<size_t>(capacity::mapRows * capacity::mapColumns), 0);
    return cells_[i];
}

bool TileCells::operator==(const TileCells& other) const
{
    if (cells_.empty() || other.cells_.empty()) {
        // A map without storage reads as zeros, so it equals an allocated map whose cells are all
        // 0. If both are empty, the loop has nothing to check.
        const auto& full = cells_.empty() ? other.cells_ : cells_;
        for (int v : full)
            if (v != 0)
                return false;
        return true;
    }
    return cells_ == other.cells_;
}

size_t AnimTable::index(int slot, int direction, int kind)
{
    if (slot < 1 || slot > capacity::frameSlots)
        throwIndexOutOfRange(slot, capacity::frameSlots);
    if (direction < 1 || direction > capacity::directions)
        throwIndexOutOfRange(direction, capacity::directions);
    if (kind < 1 || kind > capacity::animKinds)
        throwIndexOutOfRange(kind, capacity::animKinds);
    // Kind varies fastest, then direction, then slot. With 4 directions and 4 kinds, slot 2,
    // direction 3, kind 1 gives (1 * 4 + 2) * 4 + 0 = 24.
    return static_cast<size_t>(((slot - 1) * capacity::directions + (direction - 1)) * capacity::animKinds + (kind - 1));
}

Project::Project() = default;

namespace {
// The message puts what right after a number, so callers pass it in the Russian genitive plural.
[[noreturn]] void refuse(const QString& what, int level, int limit)
{
    throw KarventoError(QStringLiteral("На уровне %1 уже %2 %3 — больше добавить нельзя.")
                            .arg(level)
                            .arg(limit)
                            .arg(what));
}
}

BackgroundType& Project::addBackgroundType(int level)
{
    BackgroundLevelState& state = backgroundState[level];
    if (state.typeCount >= capacity::backgroundTypes)
        refuse(QStringLiteral("фоновых типов"), level, capacity::backgroundTypes);
    // Reaching the slot may allocate the table and throw, so the count is raised afterwards. The
    // slot is not blanked: after clear() it can still hold an earlier type's values.
    BackgroundType& type = backgroundTypes[level][state.typeCount + 1];
    ++state.typeCount;
    return type;
}

PlacedBackground& Project::addBackgroundPlacement(int level)
{
    BackgroundLevelState& state = backgroundState[level];
    if (state.placedCount >= capacity::backgroundPlaced)
        refuse(QStringLiteral("фоновых объектов"), level, capacity::backgroundPlaced);
    PlacedBackground& placed = backgroundPlaced[level][state.placedCount + 1];
    ++state.placedCount;
    return placed;
}

ActiveType& Project::addActiveType(int level)
{
    ActiveLevelState& state = activeState[level];
    if (state.typeCount >= capacity::activeTypes)
        refuse(QStringLiteral("активных типов"), level, capacity::activeTypes);
    ActiveType& type = activeTypes[level][state.typeCount + 1];
    ++state.typeCount;
    return type;
}

PlacedActive& Project::addActivePlacement(int level)
{
    ActiveLevelState& state = activeState[level];
    if (state.placedCount >= capacity::activePlaced)
        refuse(QStringLiteral("активных объектов"), level, capacity::activePlaced);
    // Neither objectCounter nor the present mark is touched here; numbering and filling the entry
    // is left to the caller.
    PlacedActive& placed = activePlaced[level][state.placedCount + 1];
    ++state.placedCount;
    return placed;
}

int Project::addLevel()
{
    if (levelCount >= capacity::levels)
        throw KarventoError(QStringLiteral("В проекте уже %1 уровней — больше добавить нельзя.").arg(capacity::levels));
    // Just the count changes, from 1 to 2 for example; the tables already have room for their full
    // number of levels.
    return ++levelCount;
}

PlatformerRules keptWithinLimits(PlatformerRules rules)
{
    // Gravity and fall have a least value of 1, while walking and jumping may be 0. Gravity 0
    // becomes 1 and a jump of 80 becomes 64; doubleJump passes through.
    rules.gravity = std::clamp(rules.gravity, platformerLimits::gravityLeast, platformerLimits::gravityMost);
    rules.maxFall = std::clamp(rules.maxFall, platformerLimits::fallLeast, platformerLimits::fallMost);
    rules.walkSpeed = std::clamp(rules.walkSpeed, 0, platformerLimits::walkMost);
    rules.jumpStrength = std::clamp(rules.jumpStrength, 0, platformerLimits::jumpMost);
    return rules;
}

// Types and placements stay in their tables and drop out of use because their counts return to 0.
// The event sheets, levelCount and projectDir are not touched; clearEvents handles the sheets.
void Project::clear()
{
    objectCounter.reset();
    backgroundState.reset();
    indicators.reset();
    // Takes the movement kinds along with the counts, as both live in ActiveLevelState.
    activeState.reset();
    behaviours.reset();
}

void Project::clearEvents()
{
    // Rows and their three counts go together: a rowCount left behind would still announce rows
    // that now read as blank.
    events.reset();
    rowCount.reset();
    eventCount.reset();
    actionCount.reset();
}

} // namespace karvento
