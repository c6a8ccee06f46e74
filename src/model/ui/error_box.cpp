/*
 * Shows an error in a modal box: a KarventoError with its message as it stands, another exception
 * with its what() text behind an internal-error prefix.
 */
#include "model/ui/error_box.h"

#include <QMessageBox>

namespace karvento {

void showError(QWidget* parent, const KarventoError& error)
{
    QMessageBox::critical(parent, QStringLiteral("Ошибка"), error.message());
}

void showError(QWidget* parent, const std::exception& error)
{
    QMessageBox::critical(parent, QStringLiteral("Ошибка"),
                          QStringLiteral("Внутренняя ошибка: %1").arg(QString::fromLocal8Bit(error.what())));
}

} // namespace karvento
