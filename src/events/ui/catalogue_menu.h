// Building popup menus from the catalogue tables: an entry's path names its
// submenus, which are made on first use and reused by later entries.
#pragma once

#include <QStringList>

class QAction;
class QMenu;

namespace karvento {

QAction* addMenuEntry(QMenu* root, const QStringList& path, bool enabled);
// The action with that path under root, or nullptr (for tests and wiring).
QAction* findMenuEntry(QMenu* root, const QStringList& path);

} // namespace karvento
