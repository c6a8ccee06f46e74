// The project objects panel, a dock beside the editors: every object of the
// project's "objects" folder with its picture, kind and the levels that use
// it. A double click (or a drag onto the level canvas) uses one on the
// current level, as a copy of the level's type of it when there is one; the
// list's context menu «Использовать как новый тип» adds another type of it.
// The buttons add one from the library, rename one (with every reference,
// one undo step), delete an unused one and open one in its editor, which
// then edits the project's own copy.
#pragma once

#include "persistence/project_session.h"
#include "shell/window_seams.h"

#include <QWidget>

#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QUndoStack;

namespace karvento {

class ObjectEditorWindow;

// Asks for a name, starting from the given one; an empty answer is "Отмена".
using NameQuestion = std::function<QString(QWidget* parent, const QString& question, const QString& start)>;
QString askNameWithDialog(QWidget* parent, const QString& question, const QString& start);

class ProjectObjectsPanel : public QWidget {
    Q_OBJECT
public:
    ProjectObjectsPanel(ProjectSession& session, QUndoStack* undo, QWidget* parent = nullptr);

    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setNameQuestion(NameQuestion question) { askName_ = std::move(question); }
    void setYesNoQuestion(YesNoQuestion question) { askYesNo_ = std::move(question); }
    // How an object editor is shown (modal by default; a test closes it).
    void setEditorShower(std::function<void(ObjectEditorWindow*)> show) { showEditor_ = std::move(show); }
    // What an undo or redo of a rename that failed tells the user (the error box).
    void setStepErrorShower(std::function<void(QWidget*, const QString&)> show) { showStepError_ = std::move(show); }

    // The list again, from the folder and the tables.
    void refresh();
    QListWidget* list() const { return list_; }
    // The file name of the selected object, empty for none.
    QString selectedObject() const;
    void selectObject(const QString& fileName);

    // The commands of the buttons on the selected object; errors raise KarventoError.
    void useSelected();
    void addFromLibrary();
    void renameSelected();
    void deleteSelected();
    void editSelected();
    // A new type of the selected object on the current level, even when the
    // level has one (a second type with events of its own); one undo step.
    void useSelectedAsNewType();

    QAction* newTypeAction() const { return newType_; }

signals:
    // Use fileName on the current level (a double click or «На уровень»).
    void useRequested(const QString& fileName);
    // The tables changed here (a rename, a new type, or the undo of either):
    // the editors show them again.
    void objectsRenamed();

private:
    void runGuarded(const std::function<void()>& command);

    ProjectSession& session_;
    QUndoStack* undo_;
    QListWidget* list_ = nullptr;
    QList<QPushButton*> objectButtons_;
    QAction* newType_ = nullptr;
    FileChooser chooseFile_ = chooseFileWithDialog;
    NameQuestion askName_ = askNameWithDialog;
    YesNoQuestion askYesNo_;
    std::function<void(ObjectEditorWindow*)> showEditor_;
    std::function<void(QWidget*, const QString&)> showStepError_;
};

} // namespace karvento
