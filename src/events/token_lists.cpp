/*
 * Loads the constructor's token lists from a folder of text files. readTokenLists takes the
 * shipped names first, then the other text files, and hands each to readTokenList. A file that
 * fails adds a sentence to problems while the rest go on loading.
 */
#include "events/token_lists.h"

#include "model/errors.h"
#include "files/line_file.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

const QList<ShippedList>& shippedTokenLists()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<ShippedList> lists{
        {"values.txt", "Значения"},
        {"objects.txt", "Объекты"},
        {"operators.txt", "Знаки"},
        {"user.txt", "Свои"},
    };
    return lists;
}

TokenList readTokenList(const QString& path, const QString& title)
{
    TokenList list;
    list.fileName = QFileInfo(path).fileName();
    list.title = title;
    LineReader reader(path);
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        ListToken entry;
        // Without a tab the whole line is the token. A line that starts with a tab has an empty
        // token and is skipped, explanation and all.
        entry.token = (tab < 0 ? line : line.left(tab)).trimmed();
        if (entry.token.isEmpty())
            continue;
        if (tab >= 0)
            entry.explanation = line.mid(tab + 1).trimmed();
        list.tokens.append(entry);
    }
    return list;
}

TokenLists readTokenLists(const QString& folder)
{
    TokenLists result;
    const QDir dir(folder);
    QStringList shippedNames;
    auto readOne = [&](const QString& fileName, const QString& title) {
        try {
            // The list is appended only once it has been read whole, so a failure midway leaves no
            // half-filled tab.
            result.lists.append(readTokenList(dir.filePath(fileName), title));
        } catch (const KarventoError& e) {
            result.problems.append(QStringLiteral("Список «%1» не прочитан. %2").arg(fileName, e.message()));
        }
    };
    for (const ShippedList& shipped : shippedTokenLists()) {
        const QString fileName = QString::fromUtf8(shipped.fileName);
        // Noted even when the file turns out to be missing.
        shippedNames.append(fileName);
        if (!QFileInfo::exists(dir.filePath(fileName))) {
            result.problems.append(QStringLiteral("Нет списка «%1» в папке %2.")
                                       .arg(fileName, QDir::toNativeSeparators(dir.absolutePath())));
            continue;
        }
        readOne(fileName, QString::fromUtf8(shipped.title));
    }
    // The user's own lists become further tabs, so extending the constructor
    // needs no more than a text file.
    const QStringList extra = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& fileName : extra) {
        // The folder listing holds the shipped files too; without this test they would get a
        // second tab.
        if (!shippedNames.contains(fileName))
            readOne(fileName, QFileInfo(fileName).completeBaseName());
    }
    return result;
}

} // namespace karvento
