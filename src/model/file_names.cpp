#include "model/file_names.h"

#include "model/errors.h"

#include <QSet>
#include <QStringDecoder>

namespace karvento {

namespace {

// The characters Windows-1251 can store. Object and project files are written
// in it; a name outside it could not be saved, and a picture name reaches the
// game's sources, which are Windows-1251 too.
const QSet<char16_t>& windows1251Characters()
{
    static const QSet<char16_t> characters = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1251");
        const QString decoded = decoder.decode(all);
        QSet<char16_t> set;
        for (const QChar c : decoded)
            if (c != QChar::ReplacementCharacter)
                set.insert(c.unicode());
        return set;
    }();
    return characters;
}

QString shownCharacter(char16_t u)
{
    if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
        return QStringLiteral("управляющий символ с кодом %1").arg(int(u));
    return QStringLiteral("символ «%1» (U+%2)").arg(QChar(u)).arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString fileNameFault(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("имя пустое");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("это не имя файла, а ссылка на папку");
    const QSet<char16_t>& codePage = windows1251Characters();
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // ':' names a drive or a stream on Windows; a control character (NUL
        // included) cuts or garbles the name on its way to the file system.
        if (u == u'/' || u == u'\\' || u == u':')
            return QStringLiteral("в имени есть знак «%1», а имя должно быть без папки").arg(QChar(u));
        // U+0080..U+009F too: Windows-1251 reads its one undefined byte (0x98) as one of them.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            return QStringLiteral("в имени есть %1").arg(shownCharacter(u));
        // A name becomes a string of the game's Java; quotes have no business
        // in it, whatever the writer does with them.
        if (u == u'"' || u == u'\'')
            return QStringLiteral("в имени есть кавычка %1").arg(QChar(u));
        if (!codePage.contains(u))
            return QStringLiteral("в имени есть %1, которого нет в кодировке Windows-1251").arg(shownCharacter(u));
    }
    return QString();
}

bool isBareFileName(const QString& name)
{
    return fileNameFault(name).isEmpty();
}

void requireBareFileName(const QString& name)
{
    const QString fault = fileNameFault(name);
    if (!fault.isEmpty())
        throw KarventoError(QStringLiteral("Имя файла «%1» не подходит: %2.").arg(name, fault));
}

QString withExtension(const QString& name, const QString& extension)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + extension;
}

} // namespace karvento
