// The event rows of an example as a user picks them: a condition from the
// catalogue window, then actions from the column menus, each with what its
// dialog gets. Shared by the examples beside beetles.
#pragma once

#include "project_script.h"

#include <vector>

namespace karvento::examples {

struct Action {
    int column;
    QStringList path;
    QString typed; // the value dialog
    int g = 0;     // the object number dialog
};

struct Row {
    ConditionMenu menu;
    QStringList path;
    ConditionParams params;
    std::vector<Action> actions;
};

// Object columns of the sheet are 7 + object (the active type's number).
constexpr int objectColumn(int object) { return 7 + object; }
// The columns of the player and the level.
constexpr int levelColumn = 3, controlColumn = 5, playerColumn = 6;

inline void addRows(EventSheet& sheet, int level, const std::vector<Row>& rows)
{
    for (const Row& r : rows) {
        const int row = addConditionRow(sheet, level, enabledCondition(r.menu, r.path), r.params);
        for (const Action& a : r.actions)
            placeActionInCell(sheet, level, row, a.column, placeableAction(a.column, a.path), a.typed, a.g);
    }
}

} // namespace karvento::examples
