/*
 * Builds the undo and redo actions of a menu and ties them to a QUndoStack in both directions.
 * Triggering an action moves the stack; the stack's signals enable or disable the action and
 * rewrite its tips. The menu is the parent of both actions and deletes them with itself.
 */
#include "model/ui/undo_actions.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

namespace karvento {

namespace {

void describe(QAction* action, const QString& caption, const QString& step)
{
    const QString tip = step.isEmpty() ? caption : QStringLiteral("%1: %2").arg(caption, step);
    action->setToolTip(tip);
    action->setStatusTip(tip);
}

} // namespace

UndoActions addUndoActions(QMenu* menu, QUndoStack* stack)
{
    const QString undoCaption = QStringLiteral("Отменить");
    const QString redoCaption = QStringLiteral("Повторить");
    UndoActions actions;
    actions.undo = new QAction(undoCaption, menu);
    actions.undo->setObjectName(undoCaption);
    actions.undo->setShortcut(QKeySequence::Undo);
    actions.redo = new QAction(redoCaption, menu);
    actions.redo->setObjectName(redoCaption);
    // Both usual keys: Ctrl+Shift+Z as the desktops have it, Ctrl+Y as users of
    // other editors expect.
    actions.redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    menu->setToolTipsVisible(true);
    // Both actions go before the same old first item, which gives undo, redo, separator, old
    // items. In an empty menu first is null: the actions are appended and no separator is added.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().constFirst();
    menu->insertAction(first, actions.undo);
    menu->insertAction(first, actions.redo);
    if (first)
        menu->insertSeparator(first);

    QObject::connect(actions.undo, &QAction::triggered, stack, &QUndoStack::undo);
    QObject::connect(actions.redo, &QAction::triggered, stack, &QUndoStack::redo);
    QObject::connect(stack, &QUndoStack::canUndoChanged, actions.undo, &QAction::setEnabled);
    QObject::connect(stack, &QUndoStack::canRedoChanged, actions.redo, &QAction::setEnabled);
    // The caption is captured by value because the lambda outlives this call; with the action as
    // context the connection ends when the action is deleted.
    QObject::connect(stack, &QUndoStack::undoTextChanged, actions.undo,
                     [a = actions.undo, undoCaption](const QString& step) { describe(a, undoCaption, step); });
    QObject::connect(stack, &QUndoStack::redoTextChanged, actions.redo,
                     [a = actions.redo, redoCaption](const QString& step) { describe(a, redoCaption, step); });
    // The signals tell only of later changes, so the stack's present state is copied once here.
    actions.undo->setEnabled(stack->canUndo());
    actions.redo->setEnabled(stack->canRedo());
    describe(actions.undo, undoCaption, stack->undoText());
    describe(actions.redo, redoCaption, stack->redoText());
    return actions;
}

} // namespace karvento
