/*
 * Supplies the message boxes and the file dialog that WindowSeams holds as its defaults. Each
 * function builds a dialog on the stack, runs it modally with exec and returns the plain answer,
 * so callers never see a Qt dialog. The Да/Нет questions share one helper and differ in icon,
 * title and default button. Nothing is kept between calls.
 */
#include "shell/window_seams.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace karvento {

QString chooseFileWithDialog(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.caption, request.folder, request.filter);
    dialog.setAcceptMode(request.kind == FileRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet; ExistingFile holds an open to one
    // that does.
    dialog.setFileMode(request.kind == FileRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt adds this suffix to a name typed without one, so "level" becomes "level.obf" for the
    // suffix "obf".
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // The empty string is the answer for a cancelled dialog; importTiledMap tests for it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void showNoticeWithMessageBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // The paths can be copied from the box.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

namespace {
// Esc answers Нет.
bool askYesNo(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& question, bool yesByDefault)
{
    // Starts with no standard buttons because the two below carry their own Russian captions.
    QMessageBox box(icon, title, question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // The clicked button is compared because the result of exec is not meaningful for buttons
    // added by hand. The box owns both buttons, so the pointers hold until it goes out of scope.
    return box.clickedButton() == yes;
}
} // namespace

bool askRestoreWithMessageBox(QWidget* parent, const QString& question)
{
    // Enter restores: this is the one Да/Нет question here whose default is "Да".
    return askYesNo(parent, QMessageBox::Question, QStringLiteral("Восстановление"), question, true);
}

bool askForeignCodeWithMessageBox(QWidget* parent, const QString& question)
{
    // Running what a stranger wrote is never the default.
    return askYesNo(parent, QMessageBox::Warning, QStringLiteral("Код не из редактора"), question, false);
}

bool askStopBuildWithMessageBox(QWidget* parent, const QString& question)
{
    // Enter leaves the build running.
    return askYesNo(parent, QMessageBox::Question, QStringLiteral("Сборка"), question, false);
}

bool askReplaceProjectWithMessageBox(QWidget* parent, const QString& question)
{
    // Replacing wipes a project: Enter must not do it.
    return askYesNo(parent, QMessageBox::Warning, QStringLiteral("Новый"), question, false);
}

Answer askLayerMergeWithMessageBox(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Импорт карты Tiled"), question, QMessageBox::NoButton, parent);
    QPushButton* separate = box.addButton(QStringLiteral("Отдельными объектами"), QMessageBox::YesRole);
    QPushButton* merge = box.addButton(QStringLiteral("Слить слои"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    separate->setToolTip(QStringLiteral("Каждый слой станет своим фоновым объектом; на уровне их кладут друг на друга"));
    merge->setToolTip(QStringLiteral("Один фоновый объект: слои нарисованы друг на друге, сочетания тайлов — новые фрагменты"));
    box.setDefaultButton(separate);
    // Esc and closing the box count as «Отмена», so neither can choose a way to import.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == separate)
        return Answer::Yes;
    // The three buttons map to Yes, No and Cancel in the order separate, merge, cancel;
    // importTiledMap reads them by that meaning.
    return box.clickedButton() == merge ? Answer::No : Answer::Cancel;
}

} // namespace karvento
