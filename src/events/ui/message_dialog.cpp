#include "events/ui/message_dialog.h"

#include "events/ui/value_entry_dialogs.h"
#include "model/errors.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

MessageDialog::MessageDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Сообщение"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    text_ = new QLineEdit(this);
    text_->setMaxLength(maxMessageLength);
    // A message of a game is a line of about forty letters, and it is read
    // whole before «Да»: the field holds a sentence of that length with a
    // few letters to spare, since letters differ in width. Its own hint is
    // seventeen «x».
    const QFontMetrics metrics = text_->fontMetrics();
    text_->setMinimumWidth(text_->sizeHint().width() - metrics.horizontalAdvance(QString(17, QLatin1Char('x')))
                           + metrics.horizontalAdvance(QStringLiteral("Вы собрали все монеты — уровень пройден! Ура!")));
    form->addRow(QStringLiteral("текст"), text_);
    place_ = new QComboBox(this);
    place_->addItem(QStringLiteral("в центре"), static_cast<int>(MessagePlace::Centre));
    place_->addItem(QStringLiteral("вверху"), static_cast<int>(MessagePlace::Top));
    place_->addItem(QStringLiteral("внизу"), static_cast<int>(MessagePlace::Bottom));
    form->addRow(QStringLiteral("где"), place_);
    seconds_ = new QSpinBox(this);
    seconds_->setRange(1, maxMessageSeconds);
    seconds_->setValue(2);
    seconds_->setSuffix(QStringLiteral(" с"));
    form->addRow(QStringLiteral("сколько показывать"), seconds_);
    layout->addLayout(form);
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] { confirm(); }));
}

void MessageDialog::confirm()
{
    try {
        parts = messageParts(text_->text(), static_cast<MessagePlace>(place_->currentData().toInt()), seconds_->value());
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

} // namespace karvento
