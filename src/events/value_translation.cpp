#include "events/value_translation.h"

#include "model/errors.h"
#include "model/line_file.h"

#include <QRegularExpression>

#include <array>

namespace karvento {

namespace {

struct WordToken {
    const char* typed;
    const char* java;
};

// Words are matched exactly, letter case included.
const std::array<WordToken, 11> words{{
    {"часы", "obtime_hour"},
    {"минуты", "obtime_minute"},
    {"секунды", "obtime_second"},
    {"сотые", "obtime_hundred"},
    {"скорость", "speed"},
    {"жизни", "life"},
    {"высота", "height"},
    {"ширина", "width"},
    {"сум_объекты", "nobject"},
    {"уровень", "level"},
    {"число", "number"},
}};

// Followed in the typed text by the object number (one digit) and "]".
struct ObjectToken {
    const char* typed;
    const char* javaBefore;
    const char* javaAfter;
};

const std::array<ObjectToken, 4> objectTokens{{
    {"Х[объект", "obj[", "].getX()"}, // Cyrillic Ha
    {"Y[объект", "obj[", "].getY()"},
    {"Xn[объект", "raspxobd[", "]"},
    {"Yn[объект", "raspyobd[", "]"},
}};

// The typed forms decoded once: the loop below tries them at every position.
const QStringList& typedWords()
{
    static const QStringList decoded = [] {
        QStringList list;
        for (const WordToken& word : words)
            list.append(QString::fromUtf8(word.typed));
        return list;
    }();
    return decoded;
}

const QStringList& typedObjectTokens()
{
    static const QStringList decoded = [] {
        QStringList list;
        for (const ObjectToken& token : objectTokens)
            list.append(QString::fromUtf8(token.typed));
        return list;
    }();
    return decoded;
}

bool isSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'/' || u == u'*' || u == u'-' || u == u'+' || u == u'(' || u == u')';
}

bool isCopiedCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || isSign(c);
}

// The part of the text from position that the error message names: up to the
// next space or arithmetic sign, so "abs(5)" is reported as "abs".
QString partAt(const QString& text, qsizetype pos)
{
    qsizetype end = pos + 1;
    while (end < text.size() && !text.at(end).isSpace() && !isSign(text.at(end)))
        ++end;
    return text.mid(pos, end - pos);
}

[[noreturn]] void refuse(const QString& typed, const QString& part, const QString& why = QString())
{
    QString message =
        QStringLiteral("Не удаётся перевести значение «%1»: непонятно «%2».").arg(briefQuote(typed), briefQuote(part));
    if (!why.isEmpty())
        message += QLatin1Char(' ') + why;
    else
        message += QStringLiteral(" Можно писать цифры, знаки + - * / ( ) и слова часы, минуты, секунды, сотые, "
                                  "скорость, жизни, высота, ширина, сум_объекты, уровень, число, "
                                  "Х[объект1], Y[объект1], Xn[объект1], Yn[объект1].");
    throw KarventoError(message);
}

} // namespace

QString translateValue(const QString& typed)
{
    if (typed.size() > maxValueLength)
        throw KarventoError(QStringLiteral("Значение длиннее %1 знаков: сократите его.").arg(maxValueLength));
    const QString bad = firstNonWindows1251(typed);
    if (!bad.isEmpty())
        refuse(typed, bad, QStringLiteral("Этот знак нельзя сохранить в проекте."));

    QString java;
    qsizetype pos = 0;
    while (pos < typed.size()) {
        const QChar c = typed.at(pos);
        if (c == QLatin1Char(' ')) {
            ++pos;
            continue;
        }
        if (isCopiedCharacter(c)) {
            java += c;
            ++pos;
            continue;
        }
        bool matched = false;
        const QStringView rest = QStringView(typed).mid(pos);
        for (size_t i = 0; i < words.size(); ++i) {
            const QString& w = typedWords().at(i);
            if (rest.startsWith(w)) {
                java += QLatin1String(words[i].java);
                pos += w.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        for (size_t i = 0; i < objectTokens.size(); ++i) {
            const ObjectToken& token = objectTokens[i];
            const QString& t = typedObjectTokens().at(i);
            if (!rest.startsWith(t))
                continue;
            const qsizetype digitAt = pos + t.size();
            const QChar digit = digitAt < typed.size() ? typed.at(digitAt) : QChar();
            const QChar closing = digitAt + 1 < typed.size() ? typed.at(digitAt + 1) : QChar();
            // Only one character names the object, so a second digit would be
            // swallowed as the closing bracket; refuse rather than guess.
            if (digit < QLatin1Char('1') || digit > QLatin1Char('9') || closing != QLatin1Char(']'))
                refuse(typed, partAt(typed, pos),
                       QStringLiteral("После «%1» нужен номер объекта от 1 до 9 и «]».").arg(t));
            java += QLatin1String(token.javaBefore) + digit + QLatin1String(token.javaAfter);
            pos = digitAt + 2;
            matched = true;
            break;
        }
        if (!matched)
            refuse(typed, partAt(typed, pos));
    }
    return java;
}

const QString& translatedTokenPattern()
{
    static const QString pattern = [] {
        QStringList alternatives{QStringLiteral("[0-9+*/()-]")};
        for (const WordToken& word : words)
            alternatives.append(QRegularExpression::escape(QLatin1String(word.java)));
        for (const ObjectToken& token : objectTokens)
            alternatives.append(QRegularExpression::escape(QLatin1String(token.javaBefore)) + QStringLiteral("[1-9]")
                                + QRegularExpression::escape(QLatin1String(token.javaAfter)));
        return QStringLiteral("(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
    }();
    return pattern;
}

} // namespace karvento
