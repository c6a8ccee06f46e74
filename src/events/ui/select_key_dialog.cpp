/*
 * Lays out a phone keypad from the table of keyPadButtons() and closes as soon as a key is
 * clicked, leaving that key's token and code in public fields for the caller.
 */
#include "events/ui/select_key_dialog.h"

#include "events/key_pad.h"

#include <QToolButton>

namespace karvento {

SelectKeyDialog::SelectKeyDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Выбор клавиши"));
    setFixedSize(143, 295);
    for (const KeyPadButton& key : keyPadButtons()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(key.name));
        b->setText(QString::fromLatin1(key.caption));
        b->setGeometry(key.left, key.top, keyPadButtonSize, keyPadButtonSize);
        // Copied into the handler by value, since these locals are gone by the time of a click.
        const QString token = QString::fromLatin1(key.token);
        const QString code = QString::fromLatin1(key.code);
        connect(b, &QToolButton::clicked, this, [this, token, code] {
            keyToken = token;
            keyCode = code;
            accept();
        });
    }
}

QAbstractButton* SelectKeyDialog::button(const QString& name) const
{
    return findChild<QAbstractButton*>(name);
}

} // namespace karvento
