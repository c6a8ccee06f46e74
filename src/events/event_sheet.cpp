#include "events/event_sheet.h"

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
        // Objects 1..9 have the object menu; the columns of objects 10..13 none.
        return sheet::isObjectColumn(column) && sheet::objectOfColumn(column) <= 9 ? ColumnMenu::pmObjects
                                                                                     : ColumnMenu::None;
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

ColumnMenu EventSheet::pressMenu() const
{
    // Rows beyond the 20 slots have nothing on screen to press.
    if (current_.row < 1 || current_.row > project_.rowCount[level()] || current_.row > sheet::rowSlots)
        return ColumnMenu::None;
    return columnMenu(current_.column);
}

QString EventSheet::hintText() const
{
    if (current_.row < 1 || current_.row > capacity::eventRowsStored || current_.column < 1)
        return QString();
    return project_.events[level()][current_.row].actionText[current_.column];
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

bool EventSheet::finishNewRow(const std::optional<BuiltCondition>& chosen)
{
    const int L = level();
    if (chosen) {
        EventRow& row = newRow();
        for (const QString& object : chosen->objects)
            recordObject(row.conditionObjects, object);
        row.conditionCode = chosen->code;
        if (chosen->countsExtraEvent)
            ++project_.eventCount[L];
        row.kind = QStringLiteral("event");
        row.conditionText = chosen->text;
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
    return current_.row >= 1 && current_.row <= project_.rowCount[level()] && current_.row <= sheet::rowSlots
        && current_.column >= 1 && current_.column <= sheet::columns;
}

void EventSheet::putAction(const BuiltAction& action)
{
    if (!currentCellIsAction())
        throw KarventoError(QStringLiteral("Не выбрана клетка действия."));
    const int L = level();
    EventRow& row = project_.events[L][current_.row];
    // Objects of an overwritten action would wrap this one in their loops.
    OneBased<QString, capacity::objectSlots>& objects = row.actionObjects[current_.column];
    objects = {};
    for (const QString& object : action.objects)
        recordObject(objects, object);
    // The project file stores the action columns of rows 1..actionCount and
    // the table has 50 rows: counting further would make the level unsavable.
    if (project_.actionCount[L] < capacity::eventRowsStored)
        ++project_.actionCount[L];
    row.actionText[current_.column] = action.text;
    row.actionCode[current_.column] = action.code;
}

void EventSheet::clear()
{
    project_.clearEvents();
    current_ = SheetCell();
}

} // namespace karvento
