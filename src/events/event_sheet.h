// The event sheet of the current level as the editor works on it: the cell of
// the last press, the new-row flow, placing actions, and the state shared by
// the catalogue windows. The rows and counters themselves live in Project.
#pragma once

#include "model/project.h"

#include <QPoint>
#include <QString>

namespace karvento {

// Object lists of conditions and actions (five slots) grow by this rule: v is
// appended after the last entry unless that entry already equals v; when all
// five slots are full, v is dropped.
void recordObject(OneBased<QString, capacity::objectSlots>& list, const QString& v);

// The menu a press on a column opens.
enum class ColumnMenu { None, PopupMenu2, pmSpecial, pmSound, pmScript, pmObject, pmControl, pmPlayer, pmObjects };
ColumnMenu columnMenu(int column);
// Object name of a column menu ("pmSpecial"), empty for None.
QString columnMenuName(ColumnMenu menu);

class EventSheet {
public:
    explicit EventSheet(Project& project) : project_(project) {}

    Project& project() { return project_; }
    const Project& project() const { return project_; }
    int level() const { return project_.currentLevel; }

    // The cell of the last press or release on the surface.
    int currentColumn = 0;
    int currentRow = 0;
    // Set by the condition catalogue when it stores a condition.
    bool conditionChosen = false;
    // The action under construction.
    QString pendingActionText;
    QString pendingActionCode;
    int actionObject = 0;
    // Kept for the catalogue windows between new rows: the last pointer
    // position over the picture panel and the object it pointed at.
    QPoint cataloguePointer{-1000, -1000};
    int conditionObject = 0;

    // A press or release at (x, y): sets currentColumn and currentRow.
    void setCurrentCell(int x, int y);
    // The menu a press at the current cell opens: none below the last row,
    // on the header band, or in a column without a menu.
    ColumnMenu pressMenu() const;
    // The hint of the surface: the action text of the current cell.
    QString hintText() const;

    // "новая строка", first half: counts the new row and returns its number.
    // A level whose 20 row slots are taken refuses with KarventoError.
    int beginNewRow();
    // The row the catalogue is filling (rowCount of the current level).
    EventRow& newRow();
    // Second half, after the catalogue closed: keeps the row as an "event"
    // with displayText when a condition was chosen, otherwise uncounts it.
    // Returns whether the row was kept.
    bool finishNewRow(const QString& displayText);

    // Records the object number v into the current cell's object list.
    void recordActionObject(const QString& v);
    // Puts the action under construction into the current cell and counts
    // the placement in actionCount (which stops at the 50 stored rows).
    void putAction();
    // The current cell's row and column are a cell an action may go into.
    bool currentCellIsAction() const;

    // Empties the sheets of every level.
    void clear();

private:
    Project& project_;
};

} // namespace karvento
