/*
 * Decides whether stored event code could have come from the catalogues, by turning each entry's
 * pieces into a regular expression. slotPattern supplies what a value may look like,
 * fragmentPattern joins these with the escaped literals, and isCatalogueCondition and
 * isCatalogueAction keep the resulting lists. foreignEventCode walks the project's sheets with
 * both tests and collects what fails, which describe and foreignCodeList turn into Russian text. A
 * value that a dialog starts to allow must also be allowed in slotPattern, or the editor's own
 * cells would be reported.
 */
#include "events/code_recognition.h"

#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/game_variable_words.h"
#include "events/key_pad.h"
#include "events/sound_actions.h"
#include "events/message_action.h"
#include "events/value_dialogs.h"
#include "events/value_translation.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/project.h"

#include <QRegularExpression>

#include <algorithm>

namespace karvento {

namespace {

// Escaping makes each text match literally, and the non-capturing group keeps the | from splitting
// the pattern around it.
QString alternatives(const QStringList& texts)
{
    QStringList escaped;
    for (const QString& text : texts)
        escaped.append(QRegularExpression::escape(text));
    // Longest first, so that ">=" is tried before ">".
    std::sort(escaped.begin(), escaped.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return QStringLiteral("(?:") + escaped.join(QLatin1Char('|')) + QLatin1Char(')');
}

// What each named value of a fragment may hold, as the dialogs and the sheet fill it.
QString slotPattern(Slot slot)
{
    // 1 to 100 without leading zeros: 7 and 100 match; 0, 07 and 101 do not.
    static const QString objectNumber = QStringLiteral("(?:100|[1-9][0-9]?)");
    // The * repeats the whole token only if translatedTokenPattern() is a single group; it also
    // lets an empty value through.
    static const QString translated = translatedTokenPattern() + QStringLiteral("*");
    // Value tokens and relation signs may follow each other in any order; the pattern fixes the
    // vocabulary, not the sequence.
    static const QString comparison = [] {
        QStringList signs;
        for (const Relation& relation : relations())
            signs.append(QString::fromUtf8(relation.sign));
        return QStringLiteral("(?:") + translatedTokenPattern() + QLatin1Char('|') + alternatives(signs)
               + QStringLiteral(")*");
    }();
    static const QString keyTokens = [] {
        QStringList tokens;
        for (const KeyPadButton& button : keyPadButtons())
            tokens.append(QString::fromUtf8(button.token));
        return alternatives(tokens);
    }();
    static const QString keyTokensJava = [] {
        QStringList tokens;
        for (const KeyPadButton& button : keyPadButtons())
            tokens.append(keyTokenInJava(QString::fromUtf8(button.token)));
        return alternatives(tokens);
    }();
    static const QString keyCodes = [] {
        QStringList codes;
        for (const KeyPadButton& button : keyPadButtons())
            codes.append(QString::fromUtf8(button.code));
        return alternatives(codes);
    }();
    static const QString number = QStringLiteral("-?[0-9]{1,10}");

    switch (slot) {
    case Slot::FirstObject:
    case Slot::SecondObject:
        return objectNumber;
    case Slot::GameLevel:
        // The game counts levels from 0, so level 1 is stored as 0 and 19 is the highest number
        // accepted.
        return QStringLiteral("(?:1[0-9]|[0-9])");
    case Slot::PartCode:
        return comparison;
    case Slot::Timer:
    case Slot::MinRadius:
    case Slot::MaxRadius:
        return number;
    case Slot::KeyToken:
        return keyTokens;
    case Slot::KeyTokenJava:
        return keyTokensJava;
    case Slot::KeyCode:
        return keyCodes;
    case Slot::W:
    case Slot::SecondW:
        return translated;
    case Slot::AnimationType:
        return QStringLiteral("[0-3]");
    case Slot::SoundFile:
        return soundFilePattern();
    case Slot::Tone:
        return tonePattern();
    case Slot::VariableJava:
        return variableJavaPattern();
    case Slot::MessageJava:
        return messageJavaPattern();
    case Slot::Literal:
    case Slot::ToneText:
    case Slot::PartText:
    case Slot::V:
    case Slot::Variable:
    case Slot::MessageShown:
    case Slot::SecondV:
    case Slot::AnimationName:
    case Slot::Count:
        break;
    }
    // Display texts never reach the game; a fragment that used one would be
    // recognised only where it is empty.
    return QString();
}

// Literals must match exactly and values by their slot's pattern: "(obtime>", Timer, ")" accepts
// (obtime>5000) but not (obtime>5s).
QRegularExpression fragmentPattern(const Pieces& code)
{
    // \A and \z tie the match to the whole code; $ would let a trailing newline through, and
    // without anchors a fragment inside longer text would match.
    QString pattern = QStringLiteral("\\A");
    for (const Piece& piece : code)
        pattern += piece.slot == Slot::Literal ? QRegularExpression::escape(piece.text) : slotPattern(piece.slot);
    pattern += QStringLiteral("\\z");
    QRegularExpression expression(pattern);
    expression.optimize();
    return expression;
}

template <typename Entry>
std::vector<QRegularExpression> fragmentPatterns(const std::vector<Entry>& catalogue)
{
    std::vector<QRegularExpression> patterns;
    // Entries without code are left out: their pattern would match only the empty string, which
    // matchesAny accepts before trying any.
    for (const Entry& entry : catalogue)
        if (entry.handled && !entry.code.empty())
            patterns.push_back(fragmentPattern(entry.code));
    return patterns;
}

bool matchesAny(const std::vector<QRegularExpression>& patterns, const QString& code)
{
    if (code.isEmpty())
        return true;
    for (const QRegularExpression& pattern : patterns)
        if (pattern.match(code).hasMatch())
            return true;
    return false;
}

// An object slot may be blank, one or two digits, or 100; 101 fails.
bool isObjectNumber(const QString& text)
{
    if (text.isEmpty())
        return true;
    static const QRegularExpression number(QStringLiteral("\\A(?:100|[0-9]{1,2})\\z"));
    return number.match(text).hasMatch();
}

} // namespace

bool isCatalogueCondition(const QString& code)
{
    // Compiled on the first call and reused, because foreignEventCode asks once for each stored
    // row.
    static const std::vector<QRegularExpression> patterns = fragmentPatterns(conditionCatalogue());
    return matchesAny(patterns, code);
}

bool isCatalogueAction(const QString& code)
{
    static const std::vector<QRegularExpression> patterns = fragmentPatterns(actionCatalogue());
    return matchesAny(patterns, code);
}

std::vector<ForeignCode> foreignEventCode(const Project& project)
{
    // What the level classes take from a cell: its code, and its object
    // numbers, which become array indexes of the loops around it.
    const auto firstBadObject = [](const OneBased<QString, capacity::objectSlots>& objects) {
        // Returns the first offending text. An empty result can stand for "none" because
        // isObjectNumber accepts empty text, so a bad one is never empty.
        for (int slot = 1; slot <= capacity::objectSlots; ++slot)
            if (!isObjectNumber(objects[slot]))
                return objects[slot];
        return QString();
    };
    std::vector<ForeignCode> found;
    // Keeps the index into events within 1 to capacity::levels whatever count the project holds; a
    // count of 0 still checks level 1.
    const int levels = std::clamp(project.levelCount, 1, capacity::levels);
    for (int level = 1; level <= levels; ++level) {
        for (int r = 1; r <= capacity::eventRowsStored; ++r) {
            const EventRow& row = project.events[level][r];
            // Object numbers are looked at only once the code passes, so a cell yields at most one
            // finding and foreign code takes precedence.
            if (!isCatalogueCondition(row.conditionCode))
                found.push_back({level, r, 0, row.conditionCode});
            else if (const QString bad = firstBadObject(row.conditionObjects); !bad.isEmpty())
                found.push_back({level, r, 0, bad});
            for (int column = 1; column <= capacity::actionColumns; ++column) {
                if (!isCatalogueAction(row.actionCode[column]))
                    found.push_back({level, r, column, row.actionCode[column]});
                else if (const QString bad = firstBadObject(row.actionObjects[column]); !bad.isEmpty())
                    found.push_back({level, r, column, bad});
            }
        }
    }
    return found;
}

QString describe(const ForeignCode& foreign)
{
    const QString where = foreign.column == 0 ? QStringLiteral("условие")
                                              : QStringLiteral("действие в столбце %1").arg(foreign.column);
    // The quoted code goes in last, so a %1 inside it stays as text; inserted earlier, a later arg
    // call would replace it.
    return QStringLiteral("Уровень %1, строка %2, %3: «%4»")
        .arg(foreign.level)
        .arg(foreign.row)
        .arg(where, briefQuote(foreign.code));
}

QString foreignCodeList(const std::vector<ForeignCode>& found, const QStringList& foreignFiles,
                        const QStringList& foreignSources)
{
    // The heading is written even when all three lists are empty, so a caller wanting no text then
    // must test them first.
    QString list = QStringLiteral("Проект содержит код, созданный не в редакторе:\n");
    for (const ForeignCode& code : found)
        list += QStringLiteral("  ") + describe(code) + QLatin1Char('\n');
    for (const QString& file : foreignFiles)
        list += QStringLiteral("  Файл «%1» не совпадает ни с одной версией шаблона, выпущенной Karvento\n").arg(file);
    for (const QString& file : foreignSources)
        list += QStringLiteral("  Файл «src/%1» не записан Karvento: это не уровень и не шаблон игры, но он "
                               "скомпилируется вместе с игрой\n")
                    .arg(file);
    return list;
}

} // namespace karvento
