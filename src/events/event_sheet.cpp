#include "events/event_sheet.h"

#include "events/sheet_geometry.h"
#include "model/errors.h"

namespace karvento {

void recordObject(OneBased<QString, capacity::objectSlots>& list, const QString& v)
{
    for (int i = 1; i <= capacity::objectSlots; ++i) {
        const bool previousEmpty = i == 1 || list[i - 1].isEmpty();
        if (list[i].isEmpty() && (i == 1 || (!previousEmpty && list[i - 1] != v))) {
            list[i] = v;
            return;
        }
    }
}

ColumnMenu columnMenu(int column)
{
    switch (column) {
    case 0: return ColumnMenu::PopupMenu2;
    case 1: return ColumnMenu::pmSpecial;
    case 2: return ColumnMenu::pmSound;
    case 3: return ColumnMenu::pmScript;
    case 4: return ColumnMenu::pmObject;
    case 5: return ColumnMenu::pmControl;
    case 6: return ColumnMenu::pmPlayer;
    case 7: return ColumnMenu::pmSound;
    default:
        return column >= 8 && column <= 16 ? ColumnMenu::pmObjects : ColumnMenu::None;
    }
}

QString columnMenuName(ColumnMenu menu)
{
    switch (menu) {
    case ColumnMenu::None: return QString();
    case ColumnMenu::PopupMenu2: return QStringLiteral("PopupMenu2");
    case ColumnMenu::pmSpecial: return QStringLiteral("pmSpecial");
    case ColumnMenu::pmSound: return QStringLiteral("pmSound");
    case ColumnMenu::pmScript: return QStringLiteral("pmScript");
    case ColumnMenu::pmObject: return QStringLiteral("pmObject");
    case ColumnMenu::pmControl: return QStringLiteral("pmControl");
    case ColumnMenu::pmPlayer: return QStringLiteral("pmPlayer");
    case ColumnMenu::pmObjects: return QStringLiteral("pmObjects");
    }
    return QString();
}

void EventSheet::setCurrentCell(int x, int y)
{
    const SheetCell cell = sheetCellAt(x, y);
    currentColumn = cell.column;
    currentRow = cell.row;
}

ColumnMenu EventSheet::pressMenu() const
{
    // Rows beyond the 20 slots have nothing on screen to press.
    if (currentRow < 1 || currentRow > project_.rowCount[level()] || currentRow > sheet::rowSlots)
        return ColumnMenu::None;
    return columnMenu(currentColumn);
}

QString EventSheet::hintText() const
{
    if (currentRow < 1 || currentRow > capacity::eventRowsStored || currentColumn < 1)
        return QString();
    return project_.events[level()][currentRow].actionText[currentColumn];
}

int EventSheet::beginNewRow()
{
    const int L = level();
    // A row beyond the slots could not be seen or pressed; the detection and
    // two-value conditions count one row more, which must still fit the table.
    if (project_.rowCount[L] >= sheet::rowSlots)
        throw KarventoError(QStringLiteral("На уровне %1 уже %2 строк событий — больше строк лист не вмещает.")
                                .arg(L)
                                .arg(project_.rowCount[L]));
    if (project_.eventCount[L] + 2 > capacity::eventRowsStored)
        throw KarventoError(QStringLiteral("На уровне %1 нет места для новой строки событий.").arg(L));
    conditionChosen = false;
    ++project_.rowCount[L];
    ++project_.eventCount[L];
    // A row is only ever added, never reused; start it empty.
    newRow() = EventRow();
    return project_.rowCount[L];
}

EventRow& EventSheet::newRow()
{
    return project_.events[level()][project_.rowCount[level()]];
}

bool EventSheet::finishNewRow(const QString& displayText)
{
    const int L = level();
    if (conditionChosen) {
        EventRow& row = newRow();
        row.kind = QStringLiteral("event");
        row.conditionText = displayText;
        return true;
    }
    // Nothing of the dropped row may linger for the next one.
    newRow() = EventRow();
    --project_.rowCount[L];
    --project_.eventCount[L];
    return false;
}

bool EventSheet::currentCellIsAction() const
{
    return currentRow >= 1 && currentRow <= project_.rowCount[level()] && currentRow <= sheet::rowSlots
        && currentColumn >= 1 && currentColumn <= sheet::columns;
}

void EventSheet::recordActionObject(const QString& v)
{
    if (!currentCellIsAction())
        throw KarventoError(QStringLiteral("Не выбрана клетка действия."));
    recordObject(project_.events[level()][currentRow].actionObjects[currentColumn], v);
}

void EventSheet::putAction()
{
    if (!currentCellIsAction())
        throw KarventoError(QStringLiteral("Не выбрана клетка действия."));
    const int L = level();
    // The project file stores the action columns of rows 1..actionCount and
    // the table has 50 rows: counting further would make the level unsavable.
    if (project_.actionCount[L] < capacity::eventRowsStored)
        ++project_.actionCount[L];
    EventRow& row = project_.events[L][currentRow];
    row.actionText[currentColumn] = pendingActionText;
    row.actionCode[currentColumn] = pendingActionCode;
}

void EventSheet::clear()
{
    project_.clearEvents();
    currentColumn = 0;
    currentRow = 0;
    conditionChosen = false;
}

} // namespace karvento
