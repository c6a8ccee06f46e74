#include "authoring/ui/file_dialogs.h"

#include "model/errors.h"

#include <QFileDialog>
#include <QMessageBox>

namespace karvento {

QString askOpenPath(QWidget* parent, const QString& startFolder, const QString& filter)
{
    QFileDialog dialog(parent, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString askSavePath(QWidget* parent, const QString& startFolder, const QString& filter, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, QString(), startFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void showError(QWidget* parent, const KarventoError& error)
{
    QMessageBox::critical(parent, QStringLiteral("Ошибка"), error.message());
}

} // namespace karvento
