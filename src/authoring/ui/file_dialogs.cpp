/*
 * Runs the modal open and save dialogs and returns the chosen path; reading or writing the file is
 * left to the caller.
 */
#include "authoring/ui/file_dialogs.h"

#include "files/program_folder.h"
#include "model/errors.h"

#include <QFileDialog>
#include <QMessageBox>

namespace karvento {

QString askOpenPath(QWidget* parent, const QString& startFolder, const QString& nameFilter)
{
    QFileDialog dialog(parent, QString(), nearestExistingFolder(startFolder), nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name is accepted only if that file exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog with no selection is treated like a cancel, which also keeps constFirst()
    // off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString askSavePath(QWidget* parent, const QString& startFolder, const FileFormat& format, const QString& caption)
{
    QFileDialog dialog(parent, caption, nearestExistingFolder(startFolder), format.nameFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(format.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace karvento
