/*
 * Lets the user pick one of two fixed screen sizes or type one, and keeps the answer as a width
 * and a height for the caller to read after the dialog has closed. The radio buttons share one
 * parent, so Qt lets only one be checked, and the third one switches the two text fields on and
 * off. The confirming button leads to a check that stores a size only when it is whole.
 */
#include "shell/screen_size_dialog.h"

#include "model/screen_size.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace karvento {

ScreenSizeDialog::ScreenSizeDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("fmDisplay"));
    small_ = new QRadioButton(QStringLiteral("128 x 128"), this);
    tall_ = new QRadioButton(QStringLiteral("128 x 176"), this);
    typed_ = new QRadioButton(this);
    widthEdit_ = new QLineEdit(QStringLiteral("100"), this);
    heightEdit_ = new QLineEdit(QStringLiteral("100"), this);
    // No button is checked at first, and toggled is emitted only on a change, so the fields have
    // to be disabled by hand to match.
    widthEdit_->setEnabled(false);
    heightEdit_->setEnabled(false);
    auto* yes = new QPushButton(QStringLiteral("Да"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(small_, 0, 0, 1, 4);
    grid->addWidget(tall_, 1, 0, 1, 4);
    grid->addWidget(typed_, 2, 0);
    grid->addWidget(widthEdit_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("x"), this), 2, 2);
    grid->addWidget(heightEdit_, 2, 3);
    grid->addWidget(yes, 3, 0, 1, 4);

    connect(typed_, &QRadioButton::toggled, widthEdit_, &QWidget::setEnabled);
    connect(typed_, &QRadioButton::toggled, heightEdit_, &QWidget::setEnabled);
    connect(yes, &QPushButton::clicked, this, &ScreenSizeDialog::confirm);
}

// With no button checked the dialog still closes, and the size stays as it was, 0 x 0 at first.
bool ScreenSizeDialog::confirm()
{
    if (small_->isChecked()) {
        width_ = 128;
        height_ = 128;
    } else if (tall_->isChecked()) {
        width_ = 128;
        height_ = 176;
    } else if (typed_->isChecked()) {
        // Both fields are checked before either is stored. With "176" and "abc" the message names
        // "abc", the focus goes to the height, and the old width and height both remain.
        for (QLineEdit* edit : {widthEdit_, heightEdit_}) {
            if (!parseScreenDimension(edit->text())) {
                QMessageBox::critical(this, QStringLiteral("Ошибка"),
                                      QStringLiteral("«%1» — недопустимое число.").arg(edit->text()));
                edit->setFocus();
                return false;
            }
        }
        // Both values are present here, since the loop has returned for a field that does not
        // parse.
        width_ = *parseScreenDimension(widthEdit_->text());
        height_ = *parseScreenDimension(heightEdit_->text());
    }
    accept();
    return true;
}

} // namespace karvento
