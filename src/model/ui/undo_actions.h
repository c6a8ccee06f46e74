// "Отменить" and "Повторить" of an undo stack, as the main window and the
// object editor windows put them at the top of their "Правка" menus.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QUndoStack;

namespace karvento {

struct UndoActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
};

// Adds both to menu, before its first item: Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y.
// Each is named as it is shown and enabled while the stack has a step that
// way; its tooltip and status tip name the step («Отменить: новая строка»).
UndoActions addUndoActions(QMenu* menu, QUndoStack* stack);

} // namespace karvento
