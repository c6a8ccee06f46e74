/*
 * Puts the sheet's columns and rows into Russian text. Both column functions first look a number
 * from 1 to sheet::fixedColumns up in a fixed table; any other number goes through objectOf, which
 * yields a type only if the level has that object. describeRow uses columnCaption to label each
 * filled action cell. The project is only read.
 */
#include "events/sheet_text.h"

#include "events/object_words.h"
#include "events/sheet_geometry.h"

#include <QFileInfo>

namespace karvento {

namespace {

struct FixedColumn {
    const char* caption;
    const char* holds;
};

// Columns 1..7 in order; what each holds follows the entries of its menus.
constexpr FixedColumn fixedColumns[sheet::fixedColumns] = {
    {"Особые", "всегда, сравнение двух значений, края экрана"},
    {"Звук", "звуки"},
    {"Сценарий", "начало и конец уровня, переход на другой уровень"},
    {"Объекты", "число объектов на уровне"},
    {"Управление", "клавиши и управление игроком"},
    {"Игрок", "жизни и скорость"},
    {"Таймер", "время от начала уровня"},
};

// Null means the level has no such object. The level's typeCount is capped at
// capacity::activeTypes, so a larger count cannot lead past the table. The pointer leads into
// project and lives no longer than it.
const ActiveType* objectOf(const Project& project, int level, int column)
{
    const int object = sheet::objectOfColumn(column);
    if (level < 1 || level > capacity::activeTableLevels || object < 1
        || object > std::min(project.activeState[level].typeCount, capacity::activeTypes))
        return nullptr;
    return &project.activeTypes[level][object];
}

} // namespace

QString columnCaption(const Project& project, int level, int column)
{
    if (column >= 1 && column <= sheet::fixedColumns)
        return QString::fromUtf8(fixedColumns[column - 1].caption);
    // A type without a file name counts as a missing object here. completeBaseName drops the last
    // suffix alone: "hero.v2.oba" becomes "hero.v2".
    if (const ActiveType* type = objectOf(project, level, column); type && !type->fileName.isEmpty())
        return QFileInfo(type->fileName).completeBaseName();
    return QStringLiteral("Объект %1").arg(sheet::objectOfColumn(column));
}

QString columnToolTip(const Project& project, int level, int column)
{
    if (column >= 1 && column <= sheet::fixedColumns)
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(fixedColumns[column - 1].caption),
                                           QString::fromUtf8(fixedColumns[column - 1].holds));
    const int object = sheet::objectOfColumn(column);
    // The file name goes in last, so a "%1" inside it is not taken for a place to fill.
    if (const ActiveType* type = objectOf(project, level, column); type && !type->fileName.isEmpty())
        return QStringLiteral("Объект %1: %2").arg(object).arg(type->fileName);
    return QStringLiteral("Объект %1: на уровне его нет").arg(object);
}

QList<RowLine> describeRow(const Project& project, int level, int row)
{
    QList<RowLine> lines;
    if (level < 1 || level > capacity::counterTableLevels || row < 1 || row > project.rowCount[level]
        || row > capacity::eventRowsStored)
        return lines;
    const EventRow& r = project.events[level][row];
    // A row that exists gives at least this line, so an empty list can only mean that the row does
    // not exist.
    lines.append({0, r.conditionText.isEmpty() ? QStringLiteral("(без условия)") : conditionInWords(project, level, r)});
    for (int c = 1; c <= sheet::columns; ++c)
        if (!r.actionText[c].isEmpty())
            lines.append({c, QStringLiteral("%1: %2").arg(columnCaption(project, level, c), actionInWords(project, level, r, c))});
    return lines;
}

} // namespace karvento
