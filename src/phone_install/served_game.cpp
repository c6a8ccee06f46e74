/*
 * Loads a built game's JAD and JAR into memory and prepares them for serving. readServedGame
 * checks both names and reads both files once; files() then pairs each with its path and content
 * type, and rewrites the JAD so that its JAR link points at the given server. The stored JAD stays
 * as read, so files() can be called again for another address.
 */
#include "phone_install/served_game.h"

#include "files/capped_read.h"
#include "model/errors.h"

#include <QFile>
#include <QFileInfo>

namespace karvento {

namespace {

// Phones of the time refused games much past a megabyte; a bigger file in bin
// is not a game of ours.
constexpr qint64 maxServedBytes = 8 * 1024 * 1024;

QByteArray readServedFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось прочитать файл «%1»: %2. Соберите игру для телефона заново.")
                                .arg(path, file.errorString()));
    const QByteArray bytes = readAtMost(file, maxServedBytes);
    if (bytes.size() > maxServedBytes)
        throw KarventoError(QStringLiteral("Файл «%1» больше 8 МБ: такую игру телефон не установит.").arg(path));
    return bytes;
}

// The names go into the address unencoded: the phone build makes them ASCII.
QByteArray plainName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The test for codes below 128 is needed because isLetterOrNumber() also accepts letters of
    // other alphabets, such as Cyrillic.
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-')
            && c != QLatin1Char('_'))
            throw KarventoError(QStringLiteral("Имя файла «%1» не годится для адреса: нужны латинские буквы, "
                                               "цифры, точка, дефис и подчёркивание.")
                                    .arg(briefQuote(name)));
    return name.toLatin1();
}

} // namespace

// Works line by line and copies every other line byte for byte, with its own line ending. The new
// line takes the place of the first link found; further links are dropped, so exactly one remains.
QByteArray jadWithJarUrl(const QByteArray& jad, const QByteArray& url)
{
    const QByteArray line = "MIDlet-Jar-URL: " + url + "\r\n";
    QByteArray out;
    bool replaced = false;
    bool skippingContinuation = false;
    int start = 0;
    while (start < jad.size()) {
        int end = jad.indexOf('\n', start);
        // end is moved past the newline so that it stays with its line; a last line without one
        // runs to the end of the data.
        end = end < 0 ? jad.size() : end + 1;
        const QByteArray current = jad.mid(start, end - start);
        start = end;
        // A line that starts with a space continues the one before it. Left in, the tail of the
        // old link would be joined to the new one.
        if (skippingContinuation && current.startsWith(' '))
            continue;
        skippingContinuation = false;
        if (current.startsWith("MIDlet-Jar-URL:")) {
            if (!replaced)
                out += line;
            replaced = true;
            skippingContinuation = true;
            continue;
        }
        out += current;
    }
    if (!replaced) {
        // A last line without a newline must be ended first, or the link would be glued to its
        // value: "A: 1" would turn into "A: 1MIDlet-Jar-URL: ...".
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += "\r\n";
        out += line;
    }
    return out;
}

QList<ServedFile> ServedGame::files(const QByteArray& baseUrl) const
{
    // baseUrl must end with '/', since the JAR's name is appended directly. The same name forms
    // the served path, so the link in the JAD leads to the second entry.
    return {{'/' + jadName, jadContentType, jadWithJarUrl(jad, baseUrl + jarName)},
            {'/' + jarName, jarContentType, jar}};
}

ServedGame readServedGame(const QString& jadPath, const QString& jarPath)
{
    ServedGame game;
    // Both names are checked before either file is read, so an unusable name is reported first.
    game.jadName = plainName(jadPath);
    game.jarName = plainName(jarPath);
    game.jad = readServedFile(jadPath);
    game.jar = readServedFile(jarPath);
    return game;
}

} // namespace karvento
