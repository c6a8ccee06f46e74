/*
 * Shows the open project's objects as a list with thumbnails and level usage, and offers to use,
 * rename, edit, delete or add them. The rows are rebuilt from the project by refresh(), which
 * commands call after a change; the file name stored in each row is the key that selection,
 * dragging and the commands work with. Using an object on a level is requested by signal, while
 * the other commands act on the session directly, with their errors shown by runGuarded(). A
 * rename is carried out first and then pushed as an undo step, whose undo and redo rename the
 * files again and can therefore fail.
 */
#include "shell/project_objects_panel.h"

#include "authoring/ui/active_editor_window.h"
#include "authoring/ui/background_editor_window.h"
#include "authoring/ui/indicator_editor_window.h"
#include "formats/object_format.h"
#include "formats/picture_reading.h"
#include "levels/ui/project_object_use.h"
#include "model/errors.h"
#include "model/ui/error_box.h"
#include "persistence/project_objects.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <memory>

namespace karvento {

namespace {

// Used for the drawn square and for the list's icon size alike, so the icons need no second
// scaling.
constexpr int thumbnailSide = 40;

// The list hands a dragged object over by its file name.
class ObjectList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {projectObjectMimeType}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override
    {
        // A null result tells the view that there is nothing to drag.
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        // The list allows a single selection, so the first item is the dragged one. The name
        // travels as UTF-8, and a drop target has to decode it the same way.
        data->setData(projectObjectMimeType, items.first()->data(Qt::UserRole).toString().toUtf8());
        return data;
    }
};

QIcon thumbnailIcon(const QString& path)
{
    // A received project's file may be a FIFO or a device: read only through the capped read.
    const QImage picture = readShownPicture(path, "");
    // The square is transparent and of fixed size, so the rows line up whatever the picture's
    // shape, and an unreadable picture simply leaves it blank.
    QPixmap square(thumbnailSide, thumbnailSide);
    square.fill(Qt::transparent);
    if (!picture.isNull()) {
        const QImage scaled = picture.scaled(thumbnailSide, thumbnailSide, Qt::KeepAspectRatio, Qt::FastTransformation);
        QPainter painter(&square);
        // Centres the scaled picture: one of 80 by 20 becomes 40 by 10 and is drawn at (0, 15).
        painter.drawImage((thumbnailSide - scaled.width()) / 2, (thumbnailSide - scaled.height()) / 2, scaled);
    }
    return QIcon(square);
}

// one and many bring their own trailing space: levels 1 and 3 with "уровень " and "уровни " give
// "уровни 1, 3", and level 2 alone gives "уровень 2".
QString levelWords(const QList<int>& levels, const char* one, const char* many)
{
    QStringList numbers;
    for (int level : levels)
        numbers << QString::number(level);
    return QString::fromUtf8(levels.size() == 1 ? one : many) + numbers.join(QStringLiteral(", "));
}

// Where the object stands, and apart the levels that only keep its type: a
// level whose copies were all deleted does not show it any more.
QString usageText(const ProjectObject& object)
{
    if (object.levels.isEmpty())
        return QStringLiteral("не используется");
    // With levels 1, 2 and 4 and copies on 1 and 4, typeOnly is 2 and the text reads "уровни 1, 4;
    // без копий на уровне 2".
    QList<int> typeOnly;
    for (int level : object.levels)
        if (!object.placedOn.contains(level))
            typeOnly << level;
    QStringList parts;
    if (!object.placedOn.isEmpty())
        parts << levelWords(object.placedOn, "уровень ", "уровни ");
    if (!typeOnly.isEmpty())
        parts << levelWords(typeOnly, "без копий на уровне ", "без копий на уровнях ");
    return parts.join(QStringLiteral("; "));
}

// «Переименовать» as one step: undoing renames back, files and tables alike.
// QUndoStack moves on whatever undo() and redo() do; a rename that fails
// there leaves files and tables as they were, so the step moves the stack
// back to match them (queued: the stack is still inside the call) and says
// so. The steps before it hold the tables with the name the files then had,
// and must never be reached while the files have the other.
class RenameObjectCommand : public QUndoCommand, public ObjectNamingStep {
public:
    // The project is held by reference and must outlive the step; the library folder and both
    // names are the step's own copies.
    RenameObjectCommand(Project& project, ProgramFolder library, QString from, QString to, QUndoStack* stack,
                        std::function<void(const QString&)> done)
        : QUndoCommand(QStringLiteral("переименование «%1»").arg(from))
        , project_(project)
        , library_(std::move(library))
        , from_(std::move(from))
        , to_(std::move(to))
        , stack_(stack)
        , done_(std::move(done))
    {
    }
    void undo() override
    {
        // Set after a failed redo(): the files still have the old name, so this call merely lets
        // the stack's index return to before the step.
        if (*skipNext_) {
            *skipNext_ = false;
            return;
        }
        if (!apply(to_, from_, QStringLiteral("Отменить переименование не удалось")))
            stepBack(&QUndoStack::redo, true);
    }
    void redo() override
    {
        // The rename itself was made before the push.
        if (!pushed_) {
            // QUndoStack::push() calls redo() at once. Without this flag the rename would be tried
            // a second time, from a name that is no longer there.
            pushed_ = true;
            return;
        }
        // The counterpart in undo() mirrored: after a failed undo() the files still have the new
        // name, and the stack moves forward over this step without renaming.
        if (*skipNext_) {
            *skipNext_ = false;
            return;
        }
        if (!apply(from_, to_, QStringLiteral("Повторить переименование не удалось")))
            stepBack(&QUndoStack::undo, false);
    }
    // Both names count, because undo and redo can bring either of them back while the step is in
    // the history.
    bool namesObjectFile(const QString& fileName) const override { return fileName == from_ || fileName == to_; }

private:
    // Turns a failure into text instead of letting it out, since undo() and redo() are called from
    // inside QUndoStack, which is not written to be left by an exception. The result tells them
    // whether the stack has to be moved back.
    bool apply(const QString& from, const QString& to, const QString& failed)
    {
        QString error;
        try {
            renameProjectObject(project_, library_, from, to);
        } catch (const KarventoError& e) {
            error = QStringLiteral("%1: %2\nШаг остался в истории на прежнем месте: файлы и таблицы не изменились.")
                        .arg(failed, e.message());
        }
        // Called after success too, with an empty text, so the panel is refreshed in both cases.
        done_(error);
        return error.isEmpty();
    }

    // After a failed undo the stack stands one step before this one (after
    // a failed redo, on it): the call that moves it back does nothing here.
    void stepBack(void (QUndoStack::*move)(), bool undone)
    {
        if (!stack_)
            return;
        *skipNext_ = true;
        QPointer<QUndoStack> stack(stack_);
        // Serves for comparing addresses only and is not dereferenced, as the command may have
        // been deleted before the queued call runs.
        const QUndoCommand* self = this;
        QMetaObject::invokeMethod(
            stack_,
            [stack, self, skip = skipNext_, move, undone] {
                // Only while nothing else moved the stack meanwhile.
                const int at = !stack ? -1 : undone ? stack->index() : stack->index() - 1;
                // For a step at index 2, a failed undo leaves the stack's index at 2 and a failed
                // redo leaves it at 3; at is 2 in both cases and finds this command. If something
                // else has moved the stack, the flag is cleared instead, or it would swallow the
                // next real undo or redo.
                if (at >= 0 && at < stack->count() && stack->command(at) == self)
                    (stack.data()->*move)();
                else
                    *skip = false;
            },
            Qt::QueuedConnection);
    }

    Project& project_;
    ProgramFolder library_;
    QString from_;
    QString to_;
    QUndoStack* stack_;
    std::function<void(const QString&)> done_;
    bool pushed_ = false;
    // Shared with a queued step back, which may outlive the command.
    std::shared_ptr<bool> skipNext_ = std::make_shared<bool>(false);
};

} // namespace

// Cancelling and entering nothing but spaces both give an empty string, which renameSelected()
// takes as "leave the name alone".
QString askNameWithDialog(QWidget* parent, const QString& question, const QString& start)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, QStringLiteral("Переименовать"), question, QLineEdit::Normal, start, &ok);
    return ok ? name.trimmed() : QString();
}

ProjectObjectsPanel::ProjectObjectsPanel(ProjectSession& session, QUndoStack* undo, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , undo_(undo)
{
    // The questions, the editor window and the error box go through replaceable functions; these
    // are the ones used by default. "Нет" is the preselected answer, so a stray Enter does not
    // confirm a deletion.
    askYesNo_ = [](QWidget* owner, const QString& question) {
        return QMessageBox::question(owner, QStringLiteral("Karvento"), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
            == QMessageBox::Yes;
    };
    showEditor_ = [](ObjectEditorWindow* editor) { editor->exec(); };
    showStepError_ = [](QWidget* owner, const QString& message) { showError(owner, KarventoError(message)); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    list_ = new ObjectList(this);
    list_->setObjectName(QStringLiteral("projectObjects"));
    list_->setIconSize(QSize(thumbnailSide, thumbnailSide));
    list_->setDragEnabled(true);
    list_->setDragDropMode(QAbstractItemView::DragOnly);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setToolTip(QStringLiteral("Двойной щелчок или перетаскивание на уровень: использовать объект на текущем уровне "
                                     "(копией его типа, если он там уже есть). Новый тип — в контекстном меню: "
                                     "«Использовать как новый тип»"));
    layout->addWidget(list_, 1);

    // Builds a button that runs a panel method through runGuarded(): an exception must not leave a
    // slot into Qt's event loop. The button's text doubles as its object name, so changing the
    // text also changes the name it is found by.
    auto button = [this](const QString& text, const QString& tip, void (ProjectObjectsPanel::*command)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(text);
        b->setToolTip(tip);
        connect(b, &QPushButton::clicked, this, [this, command] { runGuarded([this, command] { (this->*command)(); }); });
        return b;
    };
    auto* rowA = new QHBoxLayout;
    QPushButton* use = button(QStringLiteral("На уровень"), QStringLiteral("Использовать объект на текущем уровне"),
                              &ProjectObjectsPanel::useSelected);
    QPushButton* edit = button(QStringLiteral("Изменить…"), QStringLiteral("Открыть копию объекта в проекте в его редакторе"),
                               &ProjectObjectsPanel::editSelected);
    rowA->addWidget(use);
    rowA->addWidget(edit);
    auto* rowB = new QHBoxLayout;
    QPushButton* rename = button(QStringLiteral("Переименовать"), QStringLiteral("Новое имя файла объекта и всех ссылок на него"),
                                 &ProjectObjectsPanel::renameSelected);
    QPushButton* remove = button(QStringLiteral("Удалить"), QStringLiteral("Удалить объект, не используемый ни на одном уровне"),
                                 &ProjectObjectsPanel::deleteSelected);
    rowB->addWidget(rename);
    rowB->addWidget(remove);
    layout->addLayout(rowA);
    layout->addLayout(rowB);
    layout->addWidget(button(QStringLiteral("Добавить из библиотеки…"),
                             QStringLiteral("Скопировать объект из библиотеки программы в проект"),
                             &ProjectObjectsPanel::addFromLibrary));
    // The buttons that need a selected object and are disabled without one. Adding from the
    // library is left out, since it works on an empty list too.
    objectButtons_ = {use, edit, rename, remove};

    newType_ = new QAction(QStringLiteral("Использовать как новый тип"), list_);
    newType_->setToolTip(QStringLiteral("Ещё один тип этого объекта на текущем уровне, со своими событиями; "
                                        "двойной щелчок и перетаскивание добавляют копию уже загруженного типа"));
    connect(newType_, &QAction::triggered, this, [this] { runGuarded([this] { useSelectedAsNewType(); }); });
    list_->addAction(newType_);
    // The list's context menu is made of the actions added to it, so newType_ needs no menu code
    // of its own.
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        emit useRequested(item->data(Qt::UserRole).toString());
    });
    connect(list_, &QListWidget::currentItemChanged, this, [this] {
        for (QPushButton* b : objectButtons_)
            b->setEnabled(!selectedObject().isEmpty());
        newType_->setEnabled(!selectedObject().isEmpty());
    });
    // Comes last, because it uses the list, objectButtons_ and newType_, which must exist by then.
    refresh();
}

void ProjectObjectsPanel::runGuarded(const std::function<void()>& command)
{
    runShowingErrors(this, command);
}

void ProjectObjectsPanel::refresh()
{
    // clear() loses the current row, so the selection is remembered by file name, which still fits
    // when the rows come back in another order.
    const QString selected = selectedObject();
    list_->clear();
    for (const ProjectObject& object : listProjectObjects(session_.project())) {
        auto* item = new QListWidgetItem(thumbnailIcon(object.thumbnail),
                                         QStringLiteral("%1\n%2 · %3")
                                             .arg(object.fileName, objectKindName(object.kind), usageText(object)),
                                         list_);
        // The visible text also carries the kind and the usage, so the bare name is kept apart for
        // selectedObject(), dragging and double clicks.
        item->setData(Qt::UserRole, object.fileName);
        // Equal lists mean that no level keeps the type without a copy, and the explanation of
        // «Без копий» is not needed.
        item->setToolTip(object.levels == object.placedOn
                             ? object.fileName
                             : QStringLiteral("%1\n«Без копий»: на уровне нет ни одного такого объекта, но его тип "
                                              "остаётся в таблицах уровня (строки событий называют его номером).")
                                   .arg(object.fileName));
    }
    selectObject(selected);
    // Set here as well as on currentItemChanged: when the remembered object is gone,
    // selectObject() selects nothing and sends no signal.
    for (QPushButton* b : objectButtons_)
        b->setEnabled(!selectedObject().isEmpty());
    newType_->setEnabled(!selectedObject().isEmpty());
}

QString ProjectObjectsPanel::selectedObject() const
{
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// A name not in the list leaves the current row as it is.
void ProjectObjectsPanel::selectObject(const QString& fileName)
{
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(Qt::UserRole).toString() == fileName)
            list_->setCurrentRow(i);
}

void ProjectObjectsPanel::useSelected()
{
    if (!selectedObject().isEmpty())
        emit useRequested(selectedObject());
}

void ProjectObjectsPanel::useSelectedAsNewType()
{
    const QString name = selectedObject();
    if (name.isEmpty())
        return;
    // Asks for a new type explicitly and gives no position, as the command comes from the menu and
    // not from a drop. The level is the session's current one at this moment.
    useProjectObject(session_.project(), session_.currentLevel(), session_.folder(), name, std::nullopt, undo_,
                     [this] { emit objectsRenamed(); }, ObjectUse::NewType);
    refresh();
    emit objectsRenamed();
}

void ProjectObjectsPanel::addFromLibrary()
{
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Добавить из библиотеки"),
                                            session_.folder().objects(), objectFilesNameFilter(), QString()});
    if (file.isEmpty())
        return;
    const QString name = QFileInfo(file).fileName();
    // Receives the bare file name, not the chosen path. If it throws, the list is neither rebuilt
    // nor reselected.
    addObjectFromLibrary(session_.project(), session_.folder(), name);
    refresh();
    selectObject(name);
}

// Renames first and records afterwards: when the rename throws, no step enters the history, and
// the list still matches the files.
void ProjectObjectsPanel::renameSelected()
{
    const QString from = selectedObject();
    if (from.isEmpty())
        return;
    QString to = askName_(this, QStringLiteral("Новое имя объекта «%1»:").arg(from), from);
    if (to.isEmpty() || to == from)
        return;
    // The kind stays: a name typed without the suffix gets the object's.
    const QString suffix = QStringLiteral(".") + QFileInfo(from).suffix();
    // From hero.abc, typing "ball" gives ball.abc. "ball.ABC" already has the suffix, as case is
    // ignored, and "ball.x" has one of its own; both go on as typed.
    if (!to.endsWith(suffix, Qt::CaseInsensitive) && QFileInfo(to).suffix().isEmpty())
        to += suffix;
    renameProjectObject(session_.project(), session_.folder(), from, to);
    // Run by the undo step after each later undo or redo. An error is shown last, when the list
    // already reflects the state that was kept.
    const auto shown = [this, to](const QString& error) {
        refresh();
        emit objectsRenamed();
        if (!error.isEmpty())
            showStepError_(this, error);
    };
    // The stack takes ownership of the step. Without a stack the rename still holds but cannot be
    // undone.
    if (undo_)
        undo_->push(new RenameObjectCommand(session_.project(), session_.folder(), from, to, undo_, shown));
    // Needed although the step has a callback: the redo() made by push() returns early and does
    // not call it.
    refresh();
    selectObject(to);
    emit objectsRenamed();
}

void ProjectObjectsPanel::deleteSelected()
{
    const QString name = selectedObject();
    if (name.isEmpty())
        return;
    // Refused while anything could still name it, before anything is asked.
    checkObjectDeletable(session_.project(), name, undo_);
    if (!askYesNo_(this, QStringLiteral("Удалить объект «%1» из проекта? Его файл и рисунки удалятся из папки проекта; "
                                        "это нельзя отменить.")
                             .arg(name)))
        return;
    // Gets the undo stack as the check above did, since steps in the history may name the object.
    // Declining the question leaves before this line with nothing changed.
    deleteProjectObject(session_.project(), name, undo_);
    refresh();
}

// Chooses the editor by the object's kind, opens the project's copy in it and waits until it is
// closed.
void ProjectObjectsPanel::editSelected()
{
    const QString name = selectedObject();
    if (name.isEmpty())
        return;
    // Rooted at the project's folder, the editor reads and writes the
    // project's copies in its "objects", never the library's.
    const ProgramFolder own(session_.projectDir());
    const QString path = own.objectFile(name);
    // Declared after own, so the editor is destroyed first and the folder it was given is still
    // there. The pointer also deletes the window when this method ends, rather than leaving it to
    // the parent panel.
    std::unique_ptr<ObjectEditorWindow> editor;
    switch (objectKindOf(name)) {
    case ImportedKind::Background: {
        auto window = std::make_unique<BackgroundEditorWindow>(own, this);
        window->openFile(path);
        editor = std::move(window);
        break;
    }
    case ImportedKind::Active: {
        auto window = std::make_unique<ActiveEditorWindow>(own, this);
        window->openFile(path);
        editor = std::move(window);
        break;
    }
    case ImportedKind::Indicator: {
        auto window = std::make_unique<IndicatorEditorWindow>(own, this);
        window->openFile(path);
        editor = std::move(window);
        break;
    }
    case ImportedKind::None:
        // A file name of no known kind has no editor, and nothing is opened.
        return;
    }
    showEditor_(editor.get());
    // The editor may have changed the object's picture, so the thumbnails are read again.
    refresh();
}

} // namespace karvento
