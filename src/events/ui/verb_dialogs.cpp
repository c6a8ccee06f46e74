/*
 * Asks for an animation type, or for the object to copy and the place where the copy appears. The
 * animation dialog has nothing to check: its OK accepts at once and chosen() reads the number from
 * the combo box. The creation dialog translates both coordinates through enterValue first and
 * stays open with a message when one is refused.
 */
#include "events/ui/verb_dialogs.h"

#include "events/animation_types.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/value_dialogs.h"
#include "model/errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

AnimationTypeDialog::AnimationTypeDialog(bool withByState, int current, QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Тип анимации"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Кадры какого типа"), this);
    auto* form = new QVBoxLayout(group);
    types_ = new QComboBox(group);
    for (const AnimationType& type : animationTypes())
        if (withByState || type.number != 0)
            types_->addItem(QString::fromUtf8(type.name), type.number);
    types_->setToolTip(QStringLiteral("Типы кадров задаются в редакторе объекта; «по состоянию» — как выбирает "
                                      "игра: движение, покой или смерть"));
    const int index = types_->findData(current);
    // findData() gives -1 for a number that is not in the box, for instance 0 when the by-state
    // entry was left out; the first entry is selected then.
    types_->setCurrentIndex(index >= 0 ? index : 0);
    form->addWidget(types_);
    layout->addWidget(group);
    layout->addWidget(okCancelButtons(this, [this] { accept(); }));
}

// Reads the combo box directly, so the dialog must still exist when this is called.
int AnimationTypeDialog::chosen() const
{
    return types_->currentData().toInt();
}

CreateObjectDialog::CreateObjectDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Создать объект"));
    auto* layout = new QVBoxLayout(this);
    auto* which = new QGroupBox(QStringLiteral("Номер объекта, копию которого создать"), this);
    auto* whichLayout = new QFormLayout(which);
    number_ = objectNumberField(which);
    number_->setMinimum(1);
    number_->setToolTip(QStringLiteral("Объект этого номера должен быть на уровне: новая копия повторяет его"));
    whichLayout->addRow(QStringLiteral("объект"), number_);
    layout->addWidget(which);
    // The escape is the Cyrillic letter Ha, the same letter that translateValue expects in this
    // token.
    layout->addWidget(fieldGroup(this, QStringLiteral("\u0425 — где появится (например, \u0425[объект1])"), x_));
    layout->addWidget(fieldGroup(this, QStringLiteral("Y — где появится (например, Y[объект1])"), y_));
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }));
    // A starting zero in both fields makes them translatable at once, whereas an empty field would
    // be refused.
    x_->setText(QStringLiteral("0"));
    y_->setText(QStringLiteral("0"));
}

void CreateObjectDialog::confirm()
{
    try {
        // Both coordinates are translated before any member changes, so a mistake in the second
        // one does not leave the first half stored.
        const EnteredValue x = enterValue(x_->text());
        const EnteredValue y = enterValue(y_->text());
        G = number_->value();
        X = x.typed;
        XJava = x.translated;
        Y = y.typed;
        YJava = y.translated;
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

} // namespace karvento
