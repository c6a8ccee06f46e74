// The event sheet of the current level as the editor works on it: the cell of
// the last press, the new-row flow and the placing of actions. The rows and
// counters themselves live in Project; the current cell is the editor's own.
#pragma once

#include "events/sheet_geometry.h"
#include "model/project.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace karvento {

// Object lists of conditions and actions (five slots) grow by this rule: v is
// appended after the last entry unless that entry already equals v; when all
// five slots are full, v is dropped.
void recordObject(OneBased<QString, capacity::objectSlots>& list, const QString& v);

// The menu a press on a column opens: Condition on a row's condition cell
// (column 0), one per fixed category (the timer column has Sound's), and
// Object on the column of an object.
enum class ColumnMenu { None, Condition, Special, Sound, Script, ObjectCategory, Control, Player, Object };
ColumnMenu columnMenu(int column);
// Object name of a column menu ("specialMenu"), empty for None.
QString columnMenuName(ColumnMenu menu);

// A condition as the condition catalogue built it from an entry and its
// parameters: what the new row keeps.
struct BuiltCondition {
    QString text;                  // the row's label
    QString code;                  // the Java expression
    QStringList objects;           // object numbers, in recording order
    bool countsExtraEvent = false; // the entry takes one more eventCount
};

// An action as the action catalogue built it: what a cell keeps.
struct BuiltAction {
    QString text;        // shown as the cell's hint
    QString code;        // the Java statement
    QStringList objects; // object numbers, in recording order
};

class EventSheet {
public:
    explicit EventSheet(Project& project, int level = 1) : project_(project), level_(level) {}

    Project& project() { return project_; }
    const Project& project() const { return project_; }
    // The level whose rows are edited: the session's choice.
    int level() const { return level_; }
    void setLevel(int level) { level_ = level; }

    // The cell of the last press or release on the surface.
    const SheetCell& currentCell() const { return current_; }
    // A press or release at (x, y) of the surface.
    void setCurrentCell(int x, int y) { current_ = sheetCellAt(x, y); }
    // The cell itself, for callers that fill the sheet without a surface.
    void setCurrentCell(const SheetCell& cell) { current_ = cell; }
    // The menu a press at the current cell opens: none below the last row,
    // on the header band, or in a column without a menu.
    ColumnMenu pressMenu() const;
    // The hint of the surface: the current cell's action, or on the
    // condition cell its condition, with the objects named (object_words.h).
    QString hintText() const;

    // "новая строка", first half: counts the new row and returns its number.
    // A level whose 20 row slots are taken refuses with KarventoError.
    int beginNewRow();
    // Second half, after the catalogue closed: keeps the row as an "event"
    // holding the chosen condition (its label, Java expression and objects,
    // and the extra eventCount where it takes one); with no condition chosen
    // the row is uncounted and left empty. Returns whether the row was kept.
    bool finishNewRow(const std::optional<BuiltCondition>& chosen);

    // The current cell's row and column are a cell an action may go into.
    bool currentCellIsAction() const;
    // Puts action into the current cell: its texts, and its objects into an
    // object list started afresh; counts the placement in actionCount (which
    // stops at the 50 stored rows). Refuses with KarventoError outside an
    // action cell.
    void putAction(const BuiltAction& action);

    // Changing rows in place. Each takes a row of the current level
    // (1..rowCount) and refuses with KarventoError outside it or when the
    // table has no room; rowCount, eventCount, actionCount and the object
    // lists follow, so the sheet saves and converts exactly as the same rows
    // typed afresh in their new order.
    // "изменить условие": a new condition for the row; its actions stay.
    void changeCondition(int row, const BuiltCondition& condition);
    // "удалить строку": the rows below move up.
    void deleteRow(int row);
    // "вверх" (by = -1) and "вниз" (by = 1): the row swaps with its
    // neighbour; false, and nothing changes, at either end.
    bool moveRow(int row, int by);
    // "копировать строку": a copy right below the row; returns its number.
    int copyRow(int row);
    // "изменить" on an action cell: the cell's action replaced. Unlike
    // putAction it is not counted again: the cell held one before.
    void replaceAction(int row, int column, const BuiltAction& action);
    // "удалить действие": the cell is empty again.
    void deleteAction(int row, int column);
    bool hasAction(int row, int column) const;

    // Empties the sheets of every level.
    void clear();

private:
    EventRow& newRow();
    EventRow& rowToChange(int row);
    void checkActionCell(int row, int column) const;

    Project& project_;
    int level_ = 1;
    SheetCell current_;
};

} // namespace karvento
