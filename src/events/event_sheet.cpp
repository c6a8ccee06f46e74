/*
 * Edits the event rows of one level inside Project and keeps that level's counters in step with
 * them. A new row takes two calls: the first counts and empties it, the second either fills it
 * with the chosen condition or takes the count back. A row weighs one in eventCount, or two when
 * its condition counts an extra event, and adding, changing, copying and deleting all follow that
 * sum. Limits are tested before anything is written, so a refused edit leaves rows and counters as
 * they were.
 */
#include "events/event_sheet.h"

#include "events/object_words.h"
#include "model/errors.h"

#include <algorithm>
#include <utility>

namespace karvento {

// Only the last entry is compared with v, so repeats further back are kept: "3","5" stays as it is
// when "5" is recorded, but becomes "3","5","3" when "3" is.
void recordObject(OneBased<QString, capacity::objectSlots>& list, const QString& v)
{
    for (int i = 1; i <= capacity::objectSlots; ++i) {
        // The test for i == 1 comes first so that list[0], outside the one-based list, is never
        // read.
        const bool previousEmpty = i == 1 || list[i - 1].isEmpty();
        // Slots past the first empty one fail because their predecessor is empty too; a refused v
        // therefore can't land further on and leave a gap.
        if (list[i].isEmpty() && (i == 1 || (!previousEmpty && list[i - 1] != v))) {
            list[i] = v;
            return;
        }
    }
}

ColumnMenu columnMenu(int column)
{
    switch (column) {
    case 0: return ColumnMenu::Condition;
    case 1: return ColumnMenu::Special;
    case 2: return ColumnMenu::Sound;
    case 3: return ColumnMenu::Script;
    case 4: return ColumnMenu::ObjectCategory;
    case 5: return ColumnMenu::Control;
    case 6: return ColumnMenu::Player;
    case 7: return ColumnMenu::Sound;
    default:
        // Objects 1..9 have the object menu; the columns of objects 10..13 none.
        return sheet::isObjectColumn(column) && sheet::objectOfColumn(column) <= 9 ? ColumnMenu::Object
                                                                                     : ColumnMenu::None;
    }
}

QString columnMenuName(ColumnMenu menu)
{
    switch (menu) {
    case ColumnMenu::None: return QString();
    case ColumnMenu::Condition: return QStringLiteral("conditionMenu");
    case ColumnMenu::Special: return QStringLiteral("specialMenu");
    case ColumnMenu::Sound: return QStringLiteral("soundMenu");
    case ColumnMenu::Script: return QStringLiteral("scriptMenu");
    case ColumnMenu::ObjectCategory: return QStringLiteral("objectCategoryMenu");
    case ColumnMenu::Control: return QStringLiteral("controlMenu");
    case ColumnMenu::Player: return QStringLiteral("playerMenu");
    case ColumnMenu::Object: return QStringLiteral("objectMenu");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can point out a menu added without a name.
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
    // Unlike pressMenu, this asks for a stored row rather than a visible slot. The test must
    // precede the indexing below.
    if (current_.row < 1 || current_.row > capacity::eventRowsStored || current_.row > project_.rowCount[level()])
        return QString();
    const EventRow& row = project_.events[level()][current_.row];
    // The condition cell may be too narrow for its words: the hint has them whole.
    return current_.column < 1 ? conditionInWords(project_, level(), row)
                               : actionInWords(project_, level(), row, current_.column);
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
    // The condition isn't chosen yet, so room is demanded for the heaviest kind. With 50 stored
    // rows a count of 48 passes and 49 is refused, even if a plain condition would have fitted.
    if (project_.eventCount[L] + 2 > capacity::eventRowsStored)
        throw KarventoError(QStringLiteral("На уровне %1 нет места для новой строки событий.").arg(L));
    // rowCount has to grow first, since newRow() finds the row through it.
    ++project_.rowCount[L];
    ++project_.eventCount[L];
    // A row is only ever added, never reused; start it empty.
    newRow() = EventRow();
    return project_.rowCount[L];
}

// The last counted row, which is the new one only between beginNewRow and finishNewRow. The level
// must not change in between, or the second half would work on another level's last row.
EventRow& EventSheet::newRow()
{
    return project_.events[level()][project_.rowCount[level()]];
}

bool EventSheet::finishNewRow(const std::optional<BuiltCondition>& chosen)
{
    const int L = level();
    if (chosen) {
        EventRow& row = newRow();
        // recordObject appends, and beginNewRow has left this list empty, so no clearing is needed
        // here.
        for (const QString& object : chosen->objects)
            recordObject(row.conditionObjects, object);
        row.conditionCode = chosen->code;
        // beginNewRow has already counted one for the row; this is the second.
        if (chosen->countsExtraEvent)
            ++project_.eventCount[L];
        row.countsExtraEvent = chosen->countsExtraEvent;
        row.kind = QStringLiteral("event");
        row.conditionText = chosen->text;
        return true;
    }
    // Nothing of the dropped row may linger for the next one.
    newRow() = EventRow();
    // Uncounting comes after the row is emptied, because newRow() would otherwise return the row
    // before it. The extra event is added only when a condition was chosen, so one is all there is
    // to take back.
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
    // From here on nothing refuses: the cell was checked above, so row and column are in range.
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
    // The count above is of placements, so putting over a filled cell adds one again;
    // replaceAction changes a cell without counting.
    row.actionText[current_.column] = action.text;
    row.actionCode[current_.column] = action.code;
}

namespace {

int actionsIn(const EventRow& row)
{
    // A cell counts as filled when either its text or its code is present, the same test as
    // hasAction.
    int n = 0;
    for (int c = 1; c <= capacity::actionColumns; ++c)
        if (!row.actionText[c].isEmpty() || !row.actionCode[c].isEmpty())
            ++n;
    return n;
}

// What a row weighs in eventCount beyond its own one.
int extraEventsOf(const EventRow& row) { return row.countsExtraEvent ? 1 : 0; }

} // namespace

// Throws before the caller has changed anything, which is why the editing methods call it first.
EventRow& EventSheet::rowToChange(int row)
{
    const int L = level();
    if (row < 1 || row > project_.rowCount[L] || row > capacity::eventRowsStored)
        throw KarventoError(QStringLiteral("На уровне %1 нет строки событий %2.").arg(L).arg(row));
    return project_.events[L][row];
}

// Tests the position only; whether the cell holds an action is hasAction's question.
void EventSheet::checkActionCell(int row, int column) const
{
    if (row < 1 || row > project_.rowCount[level()] || row > capacity::eventRowsStored || column < 1
        || column > sheet::columns)
        throw KarventoError(QStringLiteral("Клетки действия (строка %1, столбец %2) на листе нет.").arg(row).arg(column));
}

// Answers false for a cell off the sheet where checkActionCell would throw, so it can be asked
// about any position.
bool EventSheet::hasAction(int row, int column) const
{
    if (row < 1 || row > project_.rowCount[level()] || row > capacity::eventRowsStored || column < 1
        || column > sheet::columns)
        return false;
    const EventRow& r = project_.events[level()][row];
    return !r.actionText[column].isEmpty() || !r.actionCode[column].isEmpty();
}

void EventSheet::changeCondition(int row, const BuiltCondition& condition)
{
    const int L = level();
    EventRow& r = rowToChange(row);
    // The old condition's extra is given back before the new one is added. At a count of 50,
    // replacing one extra-event condition with another gives 50-1+1 and fits, while a plain row
    // would reach 51 and be refused.
    const int eventCount = project_.eventCount[L] - extraEventsOf(r) + (condition.countsExtraEvent ? 1 : 0);
    if (eventCount > capacity::eventRowsStored)
        throw KarventoError(QStringLiteral("На уровне %1 нет места для такого условия.").arg(L));
    project_.eventCount[L] = eventCount;
    r.conditionObjects = {};
    for (const QString& object : condition.objects)
        recordObject(r.conditionObjects, object);
    r.conditionCode = condition.code;
    r.conditionText = condition.text;
    r.countsExtraEvent = condition.countsExtraEvent;
    r.kind = QStringLiteral("event");
}

void EventSheet::deleteRow(int row)
{
    const int L = level();
    const EventRow& r = rowToChange(row);
    // r refers to the table slot that the loop below overwrites, so both counts must be taken from
    // it before the rows move.
    project_.eventCount[L] = std::max(0, project_.eventCount[L] - 1 - extraEventsOf(r));
    project_.actionCount[L] = std::max(0, project_.actionCount[L] - actionsIn(r));
    const int last = std::min(project_.rowCount[L], capacity::eventRowsStored);
    // Ascending order copies each row before it is overwritten: deleting row 2 of 4 moves 3 to 2
    // and 4 to 3, then slot 4 is emptied.
    for (int i = row; i < last; ++i)
        project_.events[L][i] = project_.events[L][i + 1];
    // The freed slot is reused by the next new row, which starts it empty anyway.
    project_.events[L][last] = EventRow();
    --project_.rowCount[L];
}

bool EventSheet::moveRow(int row, int by)
{
    // Called only for its refusal; the returned row isn't needed.
    rowToChange(row);
    const int other = row + by;
    if ((by != -1 && by != 1) || other < 1 || other > project_.rowCount[level()])
        return false;
    // Whole rows change places with their actions and flags, so no counter changes.
    std::swap(project_.events[level()][row], project_.events[level()][other]);
    return true;
}

int EventSheet::copyRow(int row)
{
    const int L = level();
    const EventRow copy = rowToChange(row);
    if (project_.rowCount[L] >= sheet::rowSlots)
        throw KarventoError(QStringLiteral("На уровне %1 уже %2 строк событий — больше строк лист не вмещает.")
                                .arg(L)
                                .arg(project_.rowCount[L]));
    // The copied condition is known, so the exact weight is tested, not the worst case beginNewRow
    // allows for.
    if (project_.eventCount[L] + 1 + extraEventsOf(copy) > capacity::eventRowsStored)
        throw KarventoError(QStringLiteral("На уровне %1 нет места для новой строки событий.").arg(L));
    const int last = ++project_.rowCount[L];
    // Runs from the end so that no row is overwritten before it has moved: copying row 2 of 4
    // moves 4 to 5 and 3 to 4, which frees 3 for the copy.
    for (int i = last; i > row + 1; --i)
        project_.events[L][i] = project_.events[L][i - 1];
    project_.events[L][row + 1] = copy;
    project_.eventCount[L] += 1 + extraEventsOf(copy);
    project_.actionCount[L] = std::min(capacity::eventRowsStored, project_.actionCount[L] + actionsIn(copy));
    return row + 1;
}

// Leaves actionCount alone, so the caller should pass a cell for which hasAction is true.
void EventSheet::replaceAction(int row, int column, const BuiltAction& action)
{
    checkActionCell(row, column);
    EventRow& r = project_.events[level()][row];
    OneBased<QString, capacity::objectSlots>& objects = r.actionObjects[column];
    objects = {};
    for (const QString& object : action.objects)
        recordObject(objects, object);
    r.actionText[column] = action.text;
    r.actionCode[column] = action.code;
}

void EventSheet::deleteAction(int row, int column)
{
    checkActionCell(row, column);
    // An empty cell returns early, so deleting twice lowers the count once.
    if (!hasAction(row, column))
        return;
    const int L = level();
    EventRow& r = project_.events[L][row];
    r.actionObjects[column] = {};
    r.actionText[column].clear();
    r.actionCode[column].clear();
    project_.actionCount[L] = std::max(0, project_.actionCount[L] - 1);
}

void EventSheet::clear()
{
    project_.clearEvents();
    // The remembered cell may point at a row that is gone now. The chosen level stays.
    current_ = SheetCell();
}

} // namespace karvento
