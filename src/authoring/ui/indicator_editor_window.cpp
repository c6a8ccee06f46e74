/*
 * Edits an indicator object in a small window: one picture and a choice of direction, both held in
 * an IndicatorEditor. Changes by the user go through recordChange with the access from
 * snapshots(), which puts them on the window's undo stack. Undo and redo bring back a whole copy
 * of the editor, and showState() then carries it into the widgets. Opening and saving report to
 * the base class through markOpened() and markSaved(), so that the title and the question about
 * unsaved changes stay right.
 */
#include "authoring/ui/indicator_editor_window.h"

#include "authoring/editor_content.h"

#include "authoring/ui/file_dialogs.h"
#include "authoring/ui/picture_view.h"
#include "formats/obl_format.h"
#include "formats/picture_format.h"
#include "model/errors.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace karvento {

IndicatorEditorWindow::IndicatorEditorWindow(const ProgramFolder& folder, QWidget* parent)
    : ObjectEditorWindow(parent), folder_(folder)
{
    setEditorName(QStringLiteral("Редактор индикатора"));
    resize(140, 196);
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("открыть"), this, &IndicatorEditorWindow::chooseAndOpen)->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("сохранить"), this, &IndicatorEditorWindow::chooseAndSave)->setShortcut(QKeySequence::Save);
    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    addUndoActionsTo(edit);
    edit->addAction(QStringLiteral("Загрузить изображение"), this, &IndicatorEditorWindow::chooseAndLoadPicture);
    layout->setMenuBar(bar);

    view_ = new PictureView(QSize(33, 33), PictureView::Fit::Proportional);
    layout->addWidget(view_);
    auto* group = new QGroupBox(QStringLiteral("Направление"));
    auto* groupLayout = new QVBoxLayout(group);
    vertical_ = new QRadioButton(QStringLiteral("вертикальное"));
    horizontal_ = new QRadioButton(QStringLiteral("горизонтальное"));
    groupLayout->addWidget(vertical_);
    groupLayout->addWidget(horizontal_);
    layout->addWidget(group);
    layout->addStretch();

    connect(vertical_, &QRadioButton::toggled, this, &IndicatorEditorWindow::takeOrientation);
    connect(horizontal_, &QRadioButton::toggled, this, &IndicatorEditorWindow::takeOrientation);
}

// Reads the state of both buttons instead of the signal's argument, so one slot serves both. With
// neither button checked the orientation is None.
void IndicatorEditorWindow::takeOrientation()
{
    const IndicatorOrientation chosen = vertical_->isChecked() ? IndicatorOrientation::Vertical
        : horizontal_->isChecked()                              ? IndicatorOrientation::Horizontal
                                                                : IndicatorOrientation::None;
    // Switching the option toggles both buttons; the second call finds nothing changed.
    recordChange(undoStack(), QStringLiteral("направление"), snapshots(), [&] { editor_.setOrientation(chosen); });
}

// Tells the undo step how to copy, restore and compare the editor's state. A new field of
// IndicatorEditor that can be edited has to join the comparison in same, or a change to it alone
// would look like no change. The functions hold this window's pointer and must not be called after
// it is gone.
SnapshotAccess<IndicatorEditor> IndicatorEditorWindow::snapshots()
{
    SnapshotAccess<IndicatorEditor> access;
    access.capture = [this] { return editor_; };
    access.apply = [this](const IndicatorEditor& state) {
        editor_ = state;
        showState();
    };
    access.same = [](const IndicatorEditor& a, const IndicatorEditor& b) {
        return a.picturePath() == b.picturePath() && a.picture() == b.picture() && a.orientation() == b.orientation();
    };
    return access;
}

void IndicatorEditorWindow::showState()
{
    // setChecked() would otherwise emit toggled and call takeOrientation(), which would record a
    // new step in the middle of an undo and could read the buttons half set. The blockers let go
    // at the end of the function.
    const QSignalBlocker v(vertical_), h(horizontal_);
    // Exclusive buttons cannot both be off, as "none chosen" needs them.
    vertical_->setAutoExclusive(false);
    horizontal_->setAutoExclusive(false);
    vertical_->setChecked(editor_.orientation() == IndicatorOrientation::Vertical);
    horizontal_->setChecked(editor_.orientation() == IndicatorOrientation::Horizontal);
    vertical_->setAutoExclusive(true);
    horizontal_->setAutoExclusive(true);
    view_->setImage(editor_.picture());
}

void IndicatorEditorWindow::loadPicture(const QString& path)
{
    recordChange(undoStack(), QStringLiteral("загрузка изображения"), snapshots(), [&] { editor_.loadPicture(path); });
    // showState() refreshes the view when a snapshot is applied; a fresh load sets the new picture
    // here.
    view_->setImage(editor_.picture());
}

bool IndicatorEditorWindow::saveTo(const QString& path)
{
    if (!editor_.saveTo(path, folder_))
        return false;
    // markSaved() comes first, so the window counts as unchanged when it closes. accept() asks
    // nothing, because the question about unsaved changes sits in reject().
    markSaved(path);
    accept();
    return true;
}

QByteArray IndicatorEditorWindow::currentContent() const
{
    return editorContent(editor_);
}

void IndicatorEditorWindow::chooseAndLoadPicture()
{
    const QString path = askOpenPath(this, folder_.images(), bmpFileFormat().nameFilter);
    if (path.isEmpty())
        return;
    try {
        loadPicture(path);
    } catch (const KarventoError& error) {
        showError(this, error);
    }
}

void IndicatorEditorWindow::openFile(const QString& path)
{
    // Reading comes first because it can throw: the undo steps, the file name and the saved
    // content then stay those of the object before. markOpened() drops the old steps, which hold
    // snapshots of that other object.
    editor_.openFile(path, folder_);
    markOpened(path);
    showState();
}

void IndicatorEditorWindow::chooseAndOpen()
{
    // The question comes before the file dialog, since opening replaces what the editor holds.
    // Cancelling, or a save that did not happen, ends here.
    if (!settleUnsavedChanges())
        return;
    const QString path = askOpenPath(this, folder_.objects(), oblFileFormat().nameFilter);
    if (!path.isEmpty())
        runShowingErrors(this, [&] { openFile(path); });
}

void IndicatorEditorWindow::chooseAndSave()
{
    saveWithDialog();
}

bool IndicatorEditorWindow::saveWithDialog()
{
    if (!editor_.hasPicture())
        return false;
    const QString path = askSavePath(this, folder_.objects(), oblFileFormat());
    if (path.isEmpty())
        return false;
    // Stays false when saveTo() throws, so settleUnsavedChanges() takes a failed save like a
    // cancelled one and keeps the object open.
    bool saved = false;
    runShowingErrors(this, [&] { saved = saveTo(path); });
    return saved;
}

} // namespace karvento
