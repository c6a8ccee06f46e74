/*
 * Builds and searches a tree of menus by captions. Both functions walk all but the last part of
 * the path through submenu; only adding creates what is missing.
 */
#include "events/ui/catalogue_menu.h"

#include <QMenu>

namespace karvento {

namespace {

QMenu* submenu(QMenu* parent, const QString& caption, bool create)
{
    // An entry of the same caption without a submenu is passed over.
    for (QAction* action : parent->actions())
        if (action->menu() && action->text() == caption)
            return action->menu();
    if (!create)
        return nullptr;
    QMenu* menu = parent->addMenu(caption);
    return menu;
}

} // namespace

QAction* addMenuEntry(QMenu* root, const QStringList& path, bool enabled)
{
    QMenu* menu = root;
    for (int i = 0; i + 1 < path.size(); ++i)
        menu = submenu(menu, path[i], true);
    // The path must hold at least one caption.
    QAction* action = menu->addAction(path.last());
    action->setEnabled(enabled);
    return action;
}

QAction* findMenuEntry(QMenu* root, const QStringList& path)
{
    QMenu* menu = root;
    for (int i = 0; i + 1 < path.size() && menu; ++i)
        menu = submenu(menu, path[i], false);
    if (!menu || path.isEmpty())
        return nullptr;
    // A submenu with the sought caption does not count as the entry.
    for (QAction* action : menu->actions())
        if (!action->menu() && action->text() == path.last())
            return action;
    return nullptr;
}

} // namespace karvento
