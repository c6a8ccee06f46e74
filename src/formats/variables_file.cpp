/*
 * Keeps a project's game variables in an ini store and reads them back. Reading starts from the
 * default list, whose first element is the score, and merges the file's entries into it, so a
 * missing or damaged file still yields a usable list. Reader and writer share the same key
 * builders and number the entries from 1.
 */
#include "formats/variables_file.h"

#include <QSettings>

namespace karvento {

namespace {
const QString countKey = QStringLiteral("variables/count");

QString entryKey(int k, const char* field)
{
    return QStringLiteral("variable%1/%2").arg(k).arg(QLatin1String(field));
}
} // namespace

GameVariables readGameVariables(const QSettings& ini)
{
    GameVariables variables = defaultGameVariables();
    bool ok = false;
    // A missing count reads as an empty string, fails to parse and leaves the defaults.
    const int count = ini.value(countKey).toString().trimmed().toInt(&ok);
    if (!ok)
        return variables;
    // A skipped entry still uses up its k, and the capacity bounds the loop however large count
    // is.
    for (int k = 1; k <= count && k <= capacity::gameVariables; ++k) {
        GameVariable v;
        v.name = ini.value(entryKey(k, "name")).toString().trimmed();
        v.start = ini.value(entryKey(k, "start")).toString().trimmed().toInt();
        v.kept = ini.value(entryKey(k, "kept")).toString().trimmed() == QLatin1String("true");
        if (v.name.isEmpty() || v.name.size() > capacity::variableNameLength)
            continue;
        // The score's entry overwrites the front element instead of being appended, so it stays
        // first wherever it stands in the file.
        if (v.name == scoreVariableName()) {
            v.name = variables.front().name;
            variables.front() = v;
            continue;
        }
        bool repeated = false;
        for (const GameVariable& known : variables)
            repeated = repeated || known.name == v.name;
        if (!repeated && variables.size() < static_cast<size_t>(capacity::gameVariables))
            variables.push_back(v);
    }
    return variables;
}

void writeGameVariables(QSettings& ini, const GameVariables& variables)
{
    // Groups past the new count that ini already holds are not removed here, but the reader stops
    // at count.
    ini.setValue(countKey, static_cast<int>(variables.size()));
    int k = 0;
    for (const GameVariable& v : variables) {
        ++k;
        ini.setValue(entryKey(k, "name"), v.name);
        ini.setValue(entryKey(k, "start"), v.start);
        ini.setValue(entryKey(k, "kept"), v.kept ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

} // namespace karvento
