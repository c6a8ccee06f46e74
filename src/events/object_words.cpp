/*
 * Retells stored conditions and actions with the names of a level's active types beside their
 * numbers. Catalogue entries that record objects are turned into pairs of patterns, one for the
 * sheet text and one for the Java. A row is read by the first entry whose two patterns both fit,
 * and the captured values are laid back into that entry's text with the object numbers named. A
 * row that no entry fits comes back as stored, and the project itself is only read. Each pattern
 * table is built on the first call that needs it and kept for the rest of the run.
 */
#include "events/object_words.h"

#include "events/action_catalogue.h"
#include "events/condition_catalogue.h"
#include "events/sheet_geometry.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace karvento {

namespace {

bool isObjectSlot(Slot slot) { return slot == Slot::FirstObject || slot == Slot::SecondObject; }

// A text or Java fragment of an entry as a pattern: its literals as they are,
// an object number as digits, any other value as whatever stands there.
struct PiecePattern {
    // Anchored at both ends, so a text with anything before or after the entry's own words does
    // not fit.
    QRegularExpression expression;
    std::vector<Slot> groups; // the slot of capture group i + 1

    explicit PiecePattern(const Pieces& pieces)
    {
        QString pattern;
        for (const Piece& piece : pieces) {
            if (piece.slot == Slot::Literal) {
                pattern += QRegularExpression::escape(piece.text);
                continue;
            }
            // The lazy group takes as little as it can, stopping where the following literal and
            // the rest of the pattern fit. An object number must be digits with an optional minus,
            // so a word in its place rejects the entry.
            pattern += isObjectSlot(piece.slot) ? QStringLiteral("(-?\\d+)") : QStringLiteral("(.*?)");
            groups.push_back(piece.slot);
        }
        expression.setPattern(QRegularExpression::anchoredPattern(pattern));
        // Without this option a value holding a line break would never match.
        expression.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        expression.optimize();
    }
};

// One catalogue entry that names objects, with its text and Java as patterns.
struct ObjectEntry {
    Pieces text;
    RecordedObjects objects;
    PiecePattern textPattern;
    PiecePattern codePattern;
    // Tells the callers which recorded objects the retold text lacks and they must add themselves.
    bool textShows[2] = {false, false}; // the first, the second object
};

// Serves both catalogues: Entry needs only the fields handled, objects, text and code. Catalogue
// order is kept, and it decides which entry wins in readEntry.
template <typename Entry>
std::vector<ObjectEntry> objectEntries(const std::vector<Entry>& table)
{
    std::vector<ObjectEntry> entries;
    for (const Entry& e : table) {
        if (!e.handled || e.objects == RecordedObjects::None)
            continue;
        ObjectEntry entry{e.text, e.objects, PiecePattern(e.text), PiecePattern(e.code), {}};
        for (const Piece& piece : e.text) {
            entry.textShows[0] = entry.textShows[0] || piece.slot == Slot::FirstObject;
            entry.textShows[1] = entry.textShows[1] || piece.slot == Slot::SecondObject;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A successful reading points into the table it was read from, so that table must outlive it; the
// callers keep theirs static.
struct Reading {
    const ObjectEntry* entry = nullptr;
    PieceValues values;
};

// The values of the pattern's groups in match, where the match succeeded.
bool readInto(const PiecePattern& pattern, const QString& text, PieceValues& values)
{
    const QRegularExpressionMatch match = pattern.expression.match(text);
    if (!match.hasMatch())
        return false;
    for (size_t i = 0; i < pattern.groups.size(); ++i) {
        const QString value = match.captured(static_cast<int>(i) + 1);
        // readEntry passes the same values for the text and then for the code, so a number found
        // in the text must come up again in the Java. Text with object 1 and code with object 2 in
        // the same slot reject the entry.
        QString& kept = values[pattern.groups[i]];
        // The same object stands for the same number everywhere in one entry.
        if (isObjectSlot(pattern.groups[i]) && !kept.isEmpty() && kept != value)
            return false;
        kept = value;
    }
    return true;
}

// Text and code must both fit, since an object missing from the text can only be read from the
// code. Each entry starts with empty values, so what a failed attempt captured does not reach the
// next one.
std::optional<Reading> readEntry(const std::vector<ObjectEntry>& entries, const QString& text, const QString& code)
{
    for (const ObjectEntry& entry : entries) {
        Reading reading{&entry, {}};
        if (readInto(entry.textPattern, text, reading.values) && readInto(entry.codePattern, code, reading.values))
            return reading;
    }
    return std::nullopt;
}

// A capture that is no int, being empty or too large, is returned as it stands.
QString named(const Project& project, int level, const QString& number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok ? namedObjectNumber(project, level, n) : number;
}

// An object the text does not show: a bare number there would say nothing.
QString namedApart(const Project& project, int level, const QString& number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    return ok && activeTypeName(project, level, n).isEmpty() ? QStringLiteral("объект %1").arg(number)
                                                             : named(project, level, number);
}

// The entry's text again, its object numbers named; the objects it records
// but does not show are for the caller to add.
QString retold(const Project& project, int level, const Reading& reading)
{
    QString out;
    for (const Piece& piece : reading.entry->text) {
        if (piece.slot == Slot::Literal) {
            out += piece.text;
        } else if (isObjectSlot(piece.slot)) {
            // Puts a space before an object when the literal ahead of it has none, so that a name
            // does not run into the word: «с» followed by 2 becomes «с «coin» (2)».
            if (!out.isEmpty() && !out.endsWith(QLatin1Char(' ')))
                out += QLatin1Char(' ');
            out += named(project, level, reading.values[piece.slot]);
        } else {
            out += reading.values[piece.slot];
        }
    }
    return out;
}

} // namespace

// The level is checked before it indexes activeState, and the number against both the level's
// count and the table's capacity. Only the last suffix and the folders are dropped, so
// «hero.big.oba» gives «hero.big». An entry with an empty file name gives an empty name too, which
// callers treat like a missing type.
QString activeTypeName(const Project& project, int level, int number)
{
    if (level < 1 || level > capacity::activeTableLevels || number < 1
        || number > std::min(project.activeState[level].typeCount, capacity::activeTypes))
        return QString();
    return QFileInfo(project.activeTypes[level][number].fileName).completeBaseName();
}

QString namedObjectNumber(const Project& project, int level, int number)
{
    const QString name = activeTypeName(project, level, number);
    return name.isEmpty() ? QString::number(number) : QStringLiteral("«%1» (%2)").arg(name).arg(number);
}

// For an entry that shows neither of its objects 1 and 2, named hero and coin, the text gains «
// («hero» (1), «coin» (2))». If the level has no type 2, the second part reads «объект 2».
QString conditionInWords(const Project& project, int level, const EventRow& row)
{
    static const std::vector<ObjectEntry> entries = objectEntries(conditionCatalogue());
    const std::optional<Reading> reading = readEntry(entries, row.conditionText, row.conditionCode);
    if (!reading)
        return row.conditionText;
    QString out = retold(project, level, *reading);
    QStringList unshown;
    if (!reading->entry->textShows[0])
        unshown << namedApart(project, level, reading->values[Slot::FirstObject]);
    // The second object is asked for only when the entry records two; otherwise its slot was never
    // filled.
    if (reading->entry->objects == RecordedObjects::FirstAndSecond && !reading->entry->textShows[1])
        unshown << namedApart(project, level, reading->values[Slot::SecondObject]);
    if (!unshown.isEmpty())
        out += QStringLiteral(" (%1)").arg(unshown.join(QStringLiteral(", ")));
    return out;
}

// Columns outside 1..20 give an empty text before actionText is indexed. Fixed columns and empty
// cells return their text without trying the patterns.
QString actionInWords(const Project& project, int level, const EventRow& row, int column)
{
    if (column < 1 || column > sheet::columns)
        return QString();
    const QString& text = row.actionText[column];
    if (!sheet::isObjectColumn(column) || text.isEmpty())
        return text;
    // Only entries of the object menu are tried, so an action in an object column is not read as
    // an entry of another menu.
    static const std::vector<ObjectEntry> entries = [] {
        std::vector<ActionEntry> objectMenu;
        for (const ActionEntry& e : actionCatalogue())
            if (e.menu == ColumnMenu::Object)
                objectMenu.push_back(e);
        return objectEntries(objectMenu);
    }();
    const std::optional<Reading> reading = readEntry(entries, text, row.actionCode[column]);
    if (!reading)
        return text;
    // The column names the first object (its own) already.
    QString out = retold(project, level, *reading);
    if (reading->entry->objects == RecordedObjects::FirstAndSecond && !reading->entry->textShows[1])
        out += QStringLiteral(" — ") + namedApart(project, level, reading->values[Slot::SecondObject]);
    return out;
}

} // namespace karvento
