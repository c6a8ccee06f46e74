/*
 * Asks a question in a modal box with three buttons of its own and turns the pressed one into an
 * Answer.
 */
#include "model/ui/questions.h"

#include <QMessageBox>
#include <QPushButton>

namespace karvento {

Answer askYesNoCancelWithMessageBox(QWidget* parent, const QString& question)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Karvento"), question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // The buttons are custom ones, so the choice is read by comparing pointers; whatever is
    // neither yes nor no counts as Cancel.
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

} // namespace karvento
