/*
 * Builds a modal dialog with one integer field and one button, and reads the number back after it
 * closes.
 */
#include "authoring/ui/frame_number_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace karvento {

FrameNumberDialog::FrameNumberDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Введите номер кадра"));
    resize(287, 86);
    auto* layout = new QHBoxLayout(this);
    field_ = new QSpinBox;
    // A QSpinBox is limited to 0..99 by default and would clamp anything else.
    field_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    field_->setValue(0);
    auto* yes = new QPushButton(QStringLiteral("Да"));
    yes->setDefault(true);
    layout->addWidget(field_, 1);
    layout->addWidget(yes);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
}

int FrameNumberDialog::number() const
{
    // A value still being typed counts as well as a confirmed one.
    field_->interpretText();
    return field_->value();
}

int askFrameNumber(QWidget* parent)
{
    FrameNumberDialog dialog(parent);
    // The result is ignored: closing with Escape also returns the field's number, 0 if it was left
    // untouched.
    dialog.exec();
    return dialog.number();
}

} // namespace karvento
