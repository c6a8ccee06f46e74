/*
 * Checks a game's name, vendor, version and icon, and writes them as the JAR's manifest and as the
 * JAD that a phone downloads first. Both texts draw on one attribute list, so the values they
 * share agree; they differ in line wrapping and in the JAR's address and size, which the JAD adds.
 * checkMidletSuite gives the user detailed messages, while the writers repeat the test for control
 * characters themselves. The file names come from the game's name, spelled in Latin letters.
 */
#include "game_build/midlet_suite.h"

#include "model/errors.h"
#include "model/file_names.h"

#include <QRegularExpression>
#include <QUrl>

#include <utility>
#include <vector>

namespace karvento {

namespace {

// Covers line breaks and tabs as well as the other characters of Unicode's control category.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// The writers' own guard, whatever their caller checked: a line break in a
// value would end its attribute's line and start one of the value's making
// ("MIDlet-Jar-URL: …" pointing elsewhere).
void refuseControlCharacters(const MidletSuite& suite)
{
    const std::pair<QString, const QString*> values[] = {{QStringLiteral("Название игры"), &suite.name},
                                                         {QStringLiteral("Автор игры"), &suite.vendor},
                                                         {QStringLiteral("Версия игры"), &suite.version},
                                                         {QStringLiteral("Значок игры"), &suite.icon}};
    for (const auto& [what, value] : values)
        if (hasControlCharacter(*value))
            throw KarventoError(QStringLiteral("%1 «%2» содержит управляющие символы.").arg(what, briefQuote(*value)));
}

// Characters that some file systems of phones and memory cards refuse.
bool fitsFileName(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (refused.contains(c))
            return false;
    // A space at either end is refused too: trimming would change the name.
    return isBareFileName(name) && name.trimmed() == name;
}

// The attributes that manifest and JAD have in common, in the order they are written.
std::vector<std::pair<QString, QString>> attributes(const MidletSuite& suite)
{
    // The leading slash makes it a path from the JAR's root. Without an icon the middle field of
    // MIDlet-1 stays empty, but its commas remain, so the class name is still the third field.
    const QString iconPath = suite.icon.isEmpty() ? QString() : QLatin1Char('/') + suite.icon;
    std::vector<std::pair<QString, QString>> list{
        {QStringLiteral("MIDlet-1"), QStringLiteral("%1, %2, %3").arg(suite.name, iconPath, midletClassName)},
        {QStringLiteral("MIDlet-Name"), suite.name},
        {QStringLiteral("MIDlet-Vendor"), suite.vendor},
        {QStringLiteral("MIDlet-Version"), suite.version},
        {QStringLiteral("MicroEdition-Profile"), QStringLiteral("MIDP-2.0")},
        {QStringLiteral("MicroEdition-Configuration"), QStringLiteral("CLDC-1.1")},
    };
    if (!suite.icon.isEmpty())
        list.emplace_back(QStringLiteral("MIDlet-Icon"), iconPath);
    return list;
}

} // namespace

// Two or three numbers of one or two digits: "1.0" and "1.0.12" pass, "1" and "100.0" do not.
bool isMidletVersion(const QString& version)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,2}\\.\\d{1,2}(\\.\\d{1,2})?$"));
    return pattern.match(version).hasMatch();
}

// Throws at the first value that does not fit, so the user sees one problem at a time. An empty
// icon is allowed; an empty name or vendor is not.
void checkMidletSuite(const MidletSuite& suite)
{
    if (suite.name.trimmed().isEmpty())
        throw KarventoError(QStringLiteral("У игры нет названия: задайте его в «Настройках игры»."));
    // Tested apart from the file name rules, because a comma is fine in a file name but would
    // shift the fields of MIDlet-1.
    if (suite.name.contains(QLatin1Char(',')))
        throw KarventoError(QStringLiteral("Название игры «%1» содержит запятую, а телефон делит по запятым строку "
                                           "MIDlet-1. Уберите запятую в «Настройках игры».")
                                .arg(briefQuote(suite.name)));
    if (hasControlCharacter(suite.name) || !fitsFileName(suite.name))
        throw KarventoError(QStringLiteral("Название игры «%1» не годится для имени файла: уберите знаки / \\ : * ? \" "
                                           "< > |, управляющие символы и пробелы по краям.")
                                .arg(briefQuote(suite.name)));
    if (suite.vendor.trimmed().isEmpty())
        throw KarventoError(QStringLiteral("Не указан автор игры (поставщик): задайте его в «Настройках игры»."));
    if (hasControlCharacter(suite.vendor))
        throw KarventoError(QStringLiteral("Автор игры «%1» содержит управляющие символы.").arg(briefQuote(suite.vendor)));
    if (!isMidletVersion(suite.version))
        throw KarventoError(QStringLiteral("Версия игры «%1» не подходит для телефона: нужно x.y.z (или x.y), каждое "
                                           "число от 0 до 99, например 1.0.0.")
                                .arg(briefQuote(suite.version)));
    // The icon's name also goes into MIDlet-1, so a comma would split it there too.
    if (!suite.icon.isEmpty() && (!isBareFileName(suite.icon) || suite.icon.contains(QLatin1Char(','))))
        throw KarventoError(QStringLiteral("Значок игры «%1» не годится: нужно имя файла PNG без папки и запятых.")
                                .arg(briefQuote(suite.icon)));
}

// Builds one attribute and folds it by bytes, not characters, since a Cyrillic letter takes two
// bytes in UTF-8.
QByteArray manifestAttribute(const QString& key, const QString& value)
{
    // A line holds at most 72 bytes before its CR LF; a continuation line
    // spends one of them on the leading space.
    constexpr int lineBytes = 72;
    const QString text = key + QStringLiteral(": ") + value;
    QByteArray out;
    int used = 0;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is taken as a unit: converting its halves separately would not give
        // valid UTF-8, and a fold must not fall between them.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // With 71 bytes used, a two-byte letter would make 73, so it moves to a new line, where
        // used becomes 1 for the space and then 3.
        if (used + bytes.size() > lineBytes) {
            out += "\r\n ";
            used = 1;
        }
        out += bytes;
        used += bytes.size();
        i += length;
    }
    out += "\r\n";
    return out;
}

QByteArray manifestText(const MidletSuite& suite)
{
    refuseControlCharacters(suite);
    // Manifest-Version has to be the first attribute of a manifest.
    QByteArray out = manifestAttribute(QStringLiteral("Manifest-Version"), QStringLiteral("1.0"));
    for (const auto& [key, value] : attributes(suite))
        out += manifestAttribute(key, value);
    return out;
}

// Lines are not folded here, unlike in the manifest. jarSize has to be the size of the finished
// JAR, so the JAR is built before this text.
QByteArray jadText(const MidletSuite& suite, const QString& jarFileName, qint64 jarSize)
{
    refuseControlCharacters(suite);
    QByteArray out;
    for (const auto& [key, value] : attributes(suite))
        out += (key + QStringLiteral(": ") + value).toUtf8() + "\r\n";
    // The JAR's URL is relative to the JAD; a Russian or spaced name is
    // percent-encoded as URLs need.
    out += "MIDlet-Jar-URL: " + QUrl::toPercentEncoding(jarFileName) + "\r\n";
    out += "MIDlet-Jar-Size: " + QByteArray::number(jarSize) + "\r\n";
    return out;
}

namespace {

// The Latin spelling of a lower-case Cyrillic letter; nullptr for any other
// character, "" for the letters that are dropped.
const char* latinOf(char16_t c)
{
    // Indexed by distance from «а»: «ж» is 6 places on and gives "zh". The two empty strings stand
    // for «ъ» and «ь». «ё» lies outside this range in Unicode and is handled in the switch.
    static const char* const russian[] = {
        "a", "b", "v", "g", "d", "e", "zh", "z", "i", "y", "k", "l", "m", "n", "o", "p",
        "r", "s", "t", "u", "f", "kh", "ts", "ch", "sh", "shch", "", "y", "", "e", "yu", "ya"};
    if (c >= u'а' && c <= u'я')
        return russian[c - u'а'];
    switch (c) {
    case u'ё': return "yo";
    case u'є': return "ye";
    case u'і': return "i";
    case u'ї': return "yi";
    case u'ґ': return "g";
    case u'ў': return "u";
    default: return nullptr;
    }
}

// An index outside the text gives false, so callers may ask about the neighbours of the first and
// last character.
bool isUpperLetter(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetter() && text.at(i).isUpper();
}

} // namespace

// Letters are spelled out one by one, and a run of spaces or signs becomes a single underscore:
// «Моя игра 2» gives "Moya_igra_2".
QString asciiFileName(const QString& name)
{
    QString out;
    bool gap = false; // a space or sign since the last letter or digit written
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        QString piece;
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            piece = c;
        } else if (const char* latin = latinOf(c.toLower().unicode())) {
            piece = QString::fromLatin1(latin);
            // «Щ» is "Shch" in «Щука», "SHCH" in «ЩИ»: a capital among capitals stays all capitals.
            if (c.isUpper() && !piece.isEmpty()) {
                // The last letter of a word has no next letter to judge by, so the one before it
                // decides. A lone «Я» has neither and becomes "Ya".
                const bool wordEndsHere = i + 1 >= name.size() || !name.at(i + 1).isLetter();
                const bool amongCapitals = isUpperLetter(name, i + 1) || (wordEndsHere && isUpperLetter(name, i - 1));
                piece = amongCapitals ? piece.toUpper() : piece.left(1).toUpper() + piece.mid(1);
            }
        } else if (c.isLetter()) {
            continue; // a letter of another script has no spelling here
        } else {
            gap = true;
            continue;
        }
        // A dropped letter leaves gap as it was and adds no underscore: «Объект» gives "Obekt".
        if (piece.isEmpty())
            continue;
        // The underscore is written only when another piece follows, so none appears at the start
        // or the end.
        if (gap && !out.isEmpty())
            out += QLatin1Char('_');
        gap = false;
        out += piece;
    }
    // A name made up of signs or of letters without a spelling here would leave nothing before the
    // extension.
    return out.isEmpty() ? QStringLiteral("game") : out;
}

// Shares its stem with jadFileName, so the two files of one game differ only in their extension.
QString jarFileName(const MidletSuite& suite)
{
    return asciiFileName(suite.name) + QStringLiteral(".jar");
}

QString jadFileName(const MidletSuite& suite)
{
    return asciiFileName(suite.name) + QStringLiteral(".jad");
}

} // namespace karvento
