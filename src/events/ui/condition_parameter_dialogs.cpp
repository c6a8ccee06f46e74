/*
 * Builds small modal dialogs that ask for a condition's or an action's parameters. Each one puts
 * its results into public members just before accept(), so the caller reads them after the dialog
 * closes and a cancelled dialog leaves them at their starting values. The three that ask for an
 * object share ObjectTypePicker, whose chosen signal confirms the dialog just as the button does.
 */
#include "events/ui/condition_parameter_dialogs.h"

#include "events/ui/object_type_picker.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/value_dialogs.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/rounding.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

QSpinBox* objectNumberField(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // The range must be set before use: a QSpinBox otherwise stops at 99.
    box->setRange(0, capacity::activeTypes);
    box->setValue(0);
    return box;
}

QSpinBox* radiusField(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // Without this upper bound the field would stop at QSpinBox's usual 99.
    box->setRange(0, 1000000);
    box->setValue(0);
    return box;
}

TimerSetupDialog::TimerSetupDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Таймер"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Введите значение времени"), this);
    auto* form = new QFormLayout(group);
    minutes_ = new QLineEdit(group);
    seconds_ = new QLineEdit(group);
    hundredths_ = new QLineEdit(group);
    form->addRow(QStringLiteral("минут"), minutes_);
    form->addRow(QStringLiteral("секунд"), seconds_);
    form->addRow(QStringLiteral("сотых"), hundredths_);
    layout->addWidget(group);
    // The button runs confirm() rather than accept(), so the dialog closes only if the three
    // fields make a valid time.
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] { confirm(); }));
}

void TimerSetupDialog::confirm()
{
    try {
        // Raises KarventoError before either result is written. The dialog then stays open with
        // the user's text in place, and partText and timerValue keep their earlier values.
        const TimerSetup t = timerSetup(minutes_->text(), seconds_->text(), hundredths_->text());
        partText = t.partText;
        timerValue = t.timerValue;
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

DetectionSetupDialog::DetectionSetupDialog(QWidget* parent, const Project* project, int level)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Настройка параметров обнаружения"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    min_ = radiusField(this);
    max_ = radiusField(this);
    form->addRow(QStringLiteral("радиус обнаружения мин."), min_);
    form->addRow(QStringLiteral("радиус обнаружения макс."), max_);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Кого обнаруживать:"), this));
    object_ = new ObjectTypePicker(project, level, this);
    layout->addWidget(object_);
    // Shared by the button and the picker. partText is put together from the radii as they stand
    // at that moment, so choosing an object in the picker takes them as entered so far.
    const auto confirm = [this] {
        partText = detectionPartText(minRadius(), maxRadius());
        accept();
    };
    connect(object_, &ObjectTypePicker::chosen, this, confirm);
    layout->addWidget(yesNoButtons(this, QString(), confirm));
}

int DetectionSetupDialog::minRadius() const { return min_->value(); }
int DetectionSetupDialog::maxRadius() const { return max_->value(); }
// Read from the picker on each call; unlike partText, it is not stored on confirming.
int DetectionSetupDialog::objectNumber() const { return object_->number(); }
QSpinBox* DetectionSetupDialog::objectEdit() const { return object_->numberEdit(); }

CollisionObjectDialog::CollisionObjectDialog(QWidget* parent, const Project* project, int level)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Номер объекта"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("С каким объектом столкновение:"), this));
    picker_ = new ObjectTypePicker(project, level, this);
    layout->addWidget(picker_);
    const auto confirm = [this] {
        // The number serves both as the words and as the code, so the two members always match:
        // object 3 gives "3" twice.
        partText = plainNumber(number());
        partCode = partText;
        accept();
    };
    connect(picker_, &ObjectTypePicker::chosen, this, confirm);
    layout->addWidget(yesNoButtons(this, QString(), confirm));
}

int CollisionObjectDialog::number() const { return picker_->number(); }
QSpinBox* CollisionObjectDialog::numberEdit() const { return picker_->numberEdit(); }

TargetObjectDialog::TargetObjectDialog(QWidget* parent, const Project* project, int level)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Номер объекта"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Выберите объект:"), this));
    picker_ = new ObjectTypePicker(project, level, this);
    layout->addWidget(picker_);
    const auto confirm = [this] {
        // G stays 0 until the dialog is confirmed.
        G = picker_->number();
        accept();
    };
    connect(picker_, &ObjectTypePicker::chosen, this, confirm);
    layout->addWidget(yesNoButtons(this, QString(), confirm));
}

QSpinBox* TargetObjectDialog::numberEdit() const { return picker_->numberEdit(); }

} // namespace karvento
