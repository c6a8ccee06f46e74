/*
 * Offers two preset sizes or a typed pair and hands back the result as a width and a height. The
 * constructor seeds both numbers with the current size, so a dialog closed without "Да" still
 * reports the size it was opened with. They change in confirm() alone, once the choice has passed
 * its checks and just before the dialog is accepted.
 */
#include "game_settings/ui/screen_size_dialog.h"

#include "model/screen_size.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace karvento {

namespace {
constexpr ScreenSize smallSize{128, 128};
constexpr ScreenSize tallSize{128, 176};
}

ScreenSizeDialog::ScreenSizeDialog(const ScreenSize& current, QWidget* parent)
    : QDialog(parent)
    , width_(current.width)
    , height_(current.height)
{
    setWindowTitle(QStringLiteral("Размер экрана"));
    // The three buttons share this dialog as parent, which makes them exclude one another without
    // a button group.
    small_ = new QRadioButton(QStringLiteral("128 x 128"), this);
    tall_ = new QRadioButton(QStringLiteral("128 x 176"), this);
    typed_ = new QRadioButton(this);
    typed_->setToolTip(QStringLiteral("Свой размер: ширина и высота от %1 до %2 точек").arg(screenSideMin).arg(screenSideMax));
    widthEdit_ = new QLineEdit(QString::number(current.width), this);
    heightEdit_ = new QLineEdit(QString::number(current.height), this);
    widthEdit_->setEnabled(false);
    heightEdit_->setEnabled(false);
    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(small_, 0, 0, 1, 4);
    grid->addWidget(tall_, 1, 0, 1, 4);
    grid->addWidget(typed_, 2, 0);
    grid->addWidget(widthEdit_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("x"), this), 2, 2);
    grid->addWidget(heightEdit_, 2, 3);
    grid->addWidget(yes, 3, 0, 1, 4);

    // Connected before the first setChecked() below: a size such as 240 x 320 checks typed_, and
    // that toggled signal is what enables the two fields, disabled until then. Connected later,
    // they would stay greyed out with the typed choice selected.
    connect(typed_, &QRadioButton::toggled, widthEdit_, &QWidget::setEnabled);
    connect(typed_, &QRadioButton::toggled, heightEdit_, &QWidget::setEnabled);
    // The present size is always one of the choices: a size of neither preset
    // is the typed one, its numbers in the fields.
    if (current == smallSize)
        small_->setChecked(true);
    else if (current == tallSize)
        tall_->setChecked(true);
    else
        typed_->setChecked(true);
    connect(yes, &QPushButton::clicked, this, &ScreenSizeDialog::confirm);
}

bool ScreenSizeDialog::confirm()
{
    if (small_->isChecked()) {
        width_ = smallSize.width;
        height_ = smallSize.height;
    } else if (tall_->isChecked()) {
        width_ = tallSize.width;
        height_ = tallSize.height;
    } else if (typed_->isChecked()) {
        // Both fields are checked before either is stored, so a good width beside a bad height
        // leaves the earlier size whole. The width is looked at first, and the first bad field
        // ends the check with one message.
        for (QLineEdit* edit : {widthEdit_, heightEdit_}) {
            const std::optional<int> side = parseScreenDimension(edit->text());
            QString problem;
            if (!side)
                problem = QStringLiteral("«%1» — недопустимое число.").arg(edit->text());
            else if (!screenSideAllowed(*side))
                problem = QStringLiteral("Ширина и высота экрана — от %1 до %2 точек, а не %3.")
                              .arg(screenSideMin)
                              .arg(screenSideMax)
                              .arg(*side);
            if (!problem.isEmpty()) {
                QMessageBox::critical(this, QStringLiteral("Ошибка"), problem);
                edit->setFocus();
                return false;
            }
        }
        // Dereferencing without a test holds because the loop above has just parsed the same
        // texts.
        width_ = *parseScreenDimension(widthEdit_->text());
        height_ = *parseScreenDimension(heightEdit_->text());
    }
    // Comes after the numbers are stored, so that code woken by the accepted signal reads the new
    // size.
    accept();
    return true;
}

} // namespace karvento
