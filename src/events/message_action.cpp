#include "events/message_action.h"

#include "codegen/java_text.h"
#include "files/line_file.h"
#include "model/errors.h"

#include <QRegularExpression>

namespace karvento {

namespace {
const char* placeWords(MessagePlace place)
{
    switch (place) {
    case MessagePlace::Top:
        return "вверху";
    case MessagePlace::Bottom:
        return "внизу";
    case MessagePlace::Centre:
        break;
    }
    return "в центре";
}
} // namespace

MessageParts messageParts(const QString& text, MessagePlace place, int seconds)
{
    if (text.trimmed().isEmpty())
        throw KarventoError(QStringLiteral("Введите текст сообщения."));
    if (text.size() > maxMessageLength)
        throw KarventoError(QStringLiteral("Сообщение длиннее %1 знаков: сократите его.").arg(maxMessageLength));
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw KarventoError(QStringLiteral("В сообщении не может быть управляющих знаков."));
    const QString bad = firstNonWindows1251(text);
    if (!bad.isEmpty())
        throw KarventoError(QStringLiteral("Знак «%1» нельзя сохранить в проекте: уберите его из сообщения.").arg(bad));
    if (seconds < 1 || seconds > maxMessageSeconds)
        throw KarventoError(
            QStringLiteral("Сообщение показывается от 1 до %1 секунд.").arg(maxMessageSeconds));
    // The literal holds only Windows-1251 characters and the escapes of '"'
    // and '\\', so it reads back from the project file byte for byte.
    const QString literal = decodeWindows1251(javaString(text));
    MessageParts parts;
    parts.shown = QStringLiteral("сообщение «%1» %2, %3 с").arg(text, QString::fromUtf8(placeWords(place))).arg(seconds);
    parts.java = QStringLiteral("%1,%2,%3").arg(literal).arg(static_cast<int>(place)).arg(seconds * 1000);
    return parts;
}

std::optional<MessageSettings> messageOfShown(const QString& shown)
{
    // The text may hold «» itself: the place words after the last of them say where it ends.
    static const QRegularExpression form(QStringLiteral("^сообщение «(.*)» (в центре|вверху|внизу), (\\d{1,3}) с$"));
    const QRegularExpressionMatch m = form.match(shown);
    if (!m.hasMatch())
        return std::nullopt;
    MessageSettings settings;
    settings.text = m.captured(1);
    for (MessagePlace place : {MessagePlace::Centre, MessagePlace::Top, MessagePlace::Bottom})
        if (m.captured(2) == QString::fromUtf8(placeWords(place)))
            settings.place = place;
    settings.seconds = m.captured(3).toInt();
    return settings;
}

const QString& messageJavaPattern()
{
    // A literal of anything but quotes, backslashes and control characters,
    // or a backslash escaping one of the two; then the place and the time.
    static const QString pattern = QStringLiteral("\"(?:[^\"\\\\\\x00-\\x1f\\x7f]|\\\\[\"\\\\])*\",[012],[1-9][0-9]{0,5}");
    return pattern;
}

} // namespace karvento
