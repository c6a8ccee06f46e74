/*
 * Keeps one ordered list of the game's variable names for the whole program and applies edits of
 * that list to the stored rows. A variable's position decides its Java form, so reordering or
 * dropping variables means rewriting the per[k] indices in every condition and action. Row labels
 * carry the names instead, and are rewritten when a variable is renamed. Lookups use the shared
 * list, which has to be set again whenever the variables change; until the first setting it holds
 * the score alone.
 */
#include "events/game_variable_words.h"

#include "events/value_translation.h"
#include "model/errors.h"
#include "model/project.h"

#include <QHash>
#include <QRegularExpression>

#include <map>

namespace karvento {

namespace {

struct Known {
    QStringList names{scoreVariableName()};
};

// Created on first use, so a lookup finds the score variable even before setKnownVariables has
// run.
Known& known()
{
    static Known list;
    return list;
}

bool isCyrillicLetter(QChar c)
{
    // The range runs from А to я; Ё and ё lie outside it in Unicode and are tested separately.
    const char16_t u = c.unicode();
    return (u >= u'\u0410' && u <= u'\u044F') || u == u'\u0401' || u == u'\u0451';
}

// Wider than what a variable's name may contain, so that a longer word counts as one run and isn't
// renamed in part.
bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// text with every whole run of name characters that renamed holds replaced.
QString withRenames(const QString& text, const QHash<QString, QString>& renamed)
{
    // Each run of the original is looked up once and the replacement is never read again, so two
    // variables can swap names. Renaming "ход" to "шаг" turns "ход+ходы" into "шаг+ходы".
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (!isNameCharacter(text.at(pos))) {
            out += text.at(pos++);
            continue;
        }
        qsizetype end = pos;
        while (end < text.size() && isNameCharacter(text.at(end)))
            ++end;
        const QString run = text.mid(pos, end - pos);
        out += renamed.value(run, run);
        pos = end;
    }
    return out;
}

const QRegularExpression& perIndex()
{
    static const QRegularExpression pattern(QStringLiteral("per\\[([0-9]+)\\]"));
    return pattern;
}

// code with every per[k] moved to per[moved[k]].
QString withMovedIndices(const QString& code, const std::map<int, int>& moved)
{
    // One pass over the original code, so indices can trade places: with 1 moved to 2 and 2 to 1,
    // "per[1]+per[2]" becomes "per[2]+per[1]", where successive replacements would merge them.
    QString out;
    qsizetype last = 0;
    auto it = perIndex().globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto found = moved.find(m.captured(1).toInt());
        out += code.mid(last, m.capturedStart() - last);
        // An index that moved doesn't hold keeps its original text.
        out += found == moved.end() ? m.captured() : variableJava(found->second);
        last = m.capturedEnd();
    }
    return out + code.mid(last);
}

// Compares whole numbers, so looking for 1 doesn't find per[12].
bool usesIndex(const QString& code, int index)
{
    auto it = perIndex().globalMatch(code);
    while (it.hasNext())
        if (it.next().captured(1).toInt() == index)
            return true;
    return false;
}

// Calls visit(text, code, level, row) for the condition and every action of every stored row.
template <typename Visit>
void forEachCell(Project& project, Visit visit)
{
    // Visits every stored row, not just the counted ones. The visitor gets references into the
    // project and can change text and code in place.
    for (int level = 1; level <= project.levelCount; ++level)
        for (int row = 1; row <= capacity::eventRowsStored; ++row) {
            EventRow& r = project.events[level][row];
            const bool comment = r.kind == QLatin1String("comment");
            visit(r.conditionText, r.conditionCode, comment, level, row);
            for (int c = 1; c <= capacity::actionColumns; ++c)
                visit(r.actionText[c], r.actionCode[c], comment, level, row);
        }
}

} // namespace

// The order of variables is kept, as knownVariableJava turns a name's position into its index. An
// empty list becomes the score alone, so the list is never empty.
void setKnownVariables(const GameVariables& variables)
{
    QStringList names;
    for (const GameVariable& v : variables)
        names.append(v.name);
    if (names.isEmpty())
        names.append(scoreVariableName());
    known().names = names;
}

const QStringList& knownVariableNames()
{
    return known().names;
}

QString knownVariableJava(const QString& name)
{
    const qsizetype index = known().names.indexOf(name);
    if (index < 0)
        throw KarventoError(QStringLiteral("Переменной «%1» в игре нет: добавьте её в «Файл» > «Переменные игры…».")
                                .arg(briefQuote(name)));
    return variableJava(static_cast<int>(index));
}

TokenList variablesTokenList()
{
    TokenList list;
    list.title = QStringLiteral("Переменные");
    for (const QString& name : known().names)
        list.tokens.append({name, name == scoreVariableName() ? QStringLiteral("очки игрока")
                                                              : QStringLiteral("переменная игры («Файл» > «Переменные игры…»)")});
    return list;
}

// The group doesn't capture, so the pattern can sit inside a larger one without shifting its group
// numbers. It accepts indices 1 to 99 without leading zeros, so per[0] doesn't match.
QString variableJavaPattern()
{
    return QStringLiteral("(?:score|per\\[[1-9][0-9]?\\])");
}

// Returns the first problem found, or an empty string for a usable name. The empty name has to be
// ruled out first, because front() needs a character.
QString variableNameProblem(const QString& name, const QStringList& others)
{
    if (name.isEmpty())
        return QStringLiteral("У переменной нет имени.");
    if (name.size() > capacity::variableNameLength)
        return QStringLiteral("Имя «%1» длиннее %2 знаков.").arg(name).arg(capacity::variableNameLength);
    if (!isCyrillicLetter(name.front()))
        return QStringLiteral("Имя «%1» должно начинаться с русской буквы.").arg(name);
    for (QChar c : name)
        if (!isCyrillicLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            return QStringLiteral("В имени «%1» можно писать только русские буквы, цифры и «_».").arg(name);
    if (isValueWord(name))
        return QStringLiteral("«%1» уже значит другое в значениях: выберите другое имя.").arg(name);
    if (others.contains(name))
        return QStringLiteral("Переменная «%1» уже есть.").arg(name);
    return QString();
}

// Works in three stages: check the edited list, check that no row uses a dropped variable, then
// rewrite the rows. Each refusal comes before the first write, so a throw leaves project and
// variables untouched. For example, dropping the second of three variables moves the third from
// index 2 to 1, and its per[2] becomes per[1]; any per[1] in a row would have stopped the change.
void changeGameVariables(Project& project, GameVariables& variables, const std::vector<EditedVariable>& edited)
{
    if (edited.empty() || edited.front().original != 0 || edited.front().variable.name != scoreVariableName())
        throw KarventoError(QStringLiteral("Переменная «очки» есть в каждой игре: её нельзя убрать или переименовать."));
    if (edited.size() > static_cast<size_t>(capacity::gameVariables))
        throw KarventoError(QStringLiteral("В игре может быть не больше %1 переменных.").arg(capacity::gameVariables));
    QStringList names;
    std::map<int, int> moved;
    std::map<int, std::pair<QString, QString>> renamed; // by old index: old name, new name
    for (size_t i = 0; i < edited.size(); ++i) {
        const EditedVariable& e = edited[i];
        // The first name was already matched with the score's above. The others are compared with
        // the names accepted so far, so of two equal names the later one is reported.
        const QString problem = i == 0 ? QString() : variableNameProblem(e.variable.name, names);
        if (!problem.isEmpty())
            throw KarventoError(problem);
        names.append(e.variable.name);
        // A negative original marks a new variable, which no row can refer to yet.
        if (e.original < 0)
            continue;
        if (e.original >= static_cast<int>(variables.size()))
            throw KarventoError(QStringLiteral("Список переменных изменился: откройте «Переменные игры…» снова."));
        moved[e.original] = static_cast<int>(i);
        const QString& before = variables[static_cast<size_t>(e.original)].name;
        if (before != e.variable.name)
            renamed[e.original] = {before, e.variable.name};
    }
    // A dropped variable must not leave a row naming it.
    for (int old = 1; old < static_cast<int>(variables.size()); ++old) {
        // Only the dropped variables go on to the search. The loop starts at 1 because index 0,
        // the score, was required above.
        if (moved.count(old))
            continue;
        // Comment rows are searched as well, since their code is kept. The throw leaves the walk
        // at the first row found.
        forEachCell(project, [&](QString&, QString& code, bool, int level, int row) {
            if (usesIndex(code, old))
                throw KarventoError(QStringLiteral("Переменную «%1» нельзя убрать: её использует строка %2 уровня %3.")
                                        .arg(variables[static_cast<size_t>(old)].name)
                                        .arg(row)
                                        .arg(level));
        });
    }
    forEachCell(project, [&](QString& text, QString& code, bool comment, int, int) {
        // Only a cell whose code uses a renamed variable shows its name: any
        // other word that happens to be spelt the same stays.
        QHash<QString, QString> names;
        // Comment rows keep their wording, though their indices are still moved below.
        for (const auto& [index, rename] : renamed)
            if (!comment && usesIndex(code, index))
                names.insert(rename.first, rename.second);
        if (!names.isEmpty())
            text = withRenames(text, names);
        // Must follow the text, because usesIndex above looks for the old indices.
        code = withMovedIndices(code, moved);
    });
    // The old list was needed until here for the names in the checks; the shared list is then set
    // to match the new one.
    variables.clear();
    for (const EditedVariable& e : edited)
        variables.push_back(e.variable);
    setKnownVariables(variables);
}

// Maps each kept variable's old name to its new one, unchanged names included. New variables have
// no old name and dropped ones no new name, so neither appears.
QHash<QString, QString> newVariableNames(const GameVariables& before, const std::vector<EditedVariable>& edited)
{
    QHash<QString, QString> names;
    for (const EditedVariable& e : edited)
        if (e.original >= 0 && e.original < static_cast<int>(before.size()))
            names.insert(before[static_cast<size_t>(e.original)].name, e.variable.name);
    return names;
}

} // namespace karvento
