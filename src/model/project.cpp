#include "model/project.h"

void throwIndexOutOfRange(int index, int capacity)
{
    throw KarventoError(QStringLiteral("Номер %1 вне допустимых пределов 1..%2.").arg(index).arg(capacity));
}

size_t TileCells::index(int row, int column)
{
    if (row < 1 || row > capacity::mapRows)
        throwIndexOutOfRange(row, capacity::mapRows);
    if (column < 1 || column > capacity::mapColumns)
        throwIndexOutOfRange(column, capacity::mapColumns);
    return static_cast<size_t>((row - 1) * capacity::mapColumns + (column - 1));
}

int TileCells::operator()(int row, int column) const
{
    const size_t i = index(row, column);
    return cells_.empty() ? 0 : cells_[i];
}

int& TileCells::operator()(int row, int column)
{
    const size_t i = index(row, column);
    if (cells_.empty())
        cells_.assign(static_cast<size_t>(capacity::mapRows * capacity::mapColumns), 0);
    return cells_[i];
}

bool TileCells::operator==(const TileCells& other) const
{
    if (cells_.empty() || other.cells_.empty()) {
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
    return static_cast<size_t>(((slot - 1) * capacity::directions + (direction - 1)) * capacity::animKinds + (kind - 1));
}

Project::Project() = default;

namespace {
[[noreturn]] void refuse(const QString& what, int level, int limit)
{
    throw KarventoError(QStringLiteral("На уровне %1 уже %2 %3 — больше добавить нельзя.")
                            .arg(level)
                            .arg(limit)
                            .arg(what));
}
}

Tfon1& Project::addFonType(int level)
{
    Tfon& state = fonState[level];
    if (state.typeCount >= capacity::fonTypes)
        refuse(QStringLiteral("фоновых типов"), level, capacity::fonTypes);
    Tfon1& type = fonTypes[level][state.typeCount + 1];
    ++state.typeCount;
    return type;
}

Tfon2& Project::addFonPlacement(int level)
{
    Tfon& state = fonState[level];
    if (state.placedCount >= capacity::fonPlaced)
        refuse(QStringLiteral("фоновых объектов"), level, capacity::fonPlaced);
    Tfon2& placed = fonPlaced[level][state.placedCount + 1];
    ++state.placedCount;
    return placed;
}

Tactive1& Project::addActiveType(int level)
{
    Tactive& state = activeState[level];
    if (state.typeCount >= capacity::activeTypes)
        refuse(QStringLiteral("активных типов"), level, capacity::activeTypes);
    Tactive1& type = activeTypes[level][state.typeCount + 1];
    ++state.typeCount;
    return type;
}

Tactive2& Project::addActivePlacement(int level)
{
    Tactive& state = activeState[level];
    if (state.placedCount >= capacity::activePlaced)
        refuse(QStringLiteral("активных объектов"), level, capacity::activePlaced);
    Tactive2& placed = activePlaced[level][state.placedCount + 1];
    ++state.placedCount;
    return placed;
}

int Project::addLevel()
{
    if (levelCount >= capacity::levels)
        throw KarventoError(QStringLiteral("В проекте уже %1 уровней — больше добавить нельзя.").arg(capacity::levels));
    return ++levelCount;
}

void Project::clear()
{
    for (int level = 1; level <= capacity::objectCounters; ++level)
        objectCounter[level] = 0;
    for (int level = 1; level <= capacity::fonLevels; ++level) {
        fonState[level] = Tfon();
        livesState[level] = Tlives1();
    }
    for (int level = 1; level <= capacity::activeLevels; ++level)
        activeState[level] = Tactive();
}

void Project::clearEvents()
{
    for (int level = 1; level <= capacity::activeLevels; ++level)
        for (int row = 1; row <= capacity::eventRowsStored; ++row)
            events[level][row] = TEvent();
    for (int level = 1; level <= capacity::counterLevels; ++level) {
        rowCount[level] = 0;
        eventCount[level] = 0;
        actionCount[level] = 0;
    }
}
