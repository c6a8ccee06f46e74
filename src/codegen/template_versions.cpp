/*
 * Recognises a project's copy of a template by its content: the copy is hashed and looked up in a
 * table of shipped versions. The highest version listed for a file name counts as current, which
 * decides between Current and EarlierShipped; a hash not found means Edited. templateVersion works
 * apart from the table and reads the number written in the text itself.
 */
#include "codegen/template_versions.h"

#include <QCryptographicHash>

#include <array>

namespace karvento {

namespace {

struct ShippedTemplate {
    const char* fileName;
    int version;
    const char* sha256; // of the text without CR
};

// Every version of the kept templates that Karvento has shipped, oldest first;
// the last one of each file is the current one. A change to a kept template
// adds its new hash here (the template test names the hash to add).
const std::array<ShippedTemplate, 15> shipped{{
    {"qorn.java", 1, "ad147c8c5eaef7b4625e0acb2f4972a92348ba8bbeba955f57cd5340836dc8bc"},
    {"qorn.java", 2, "a86ae274330a6795470044d0182978cbb8e2b10867d83398806ca1343fd67c4d"},
    {"qorn.java", 3, "7268e2947c4470db2c945b07decd9466d09b0a814234d32e1acebde7d67823b6"},
    {"MyGameCanvas.java", 1, "1f0ac83a698efde8587720a5334c95ff30ce8091744d9a1f864025d805eb71a9"},
    {"MyGameCanvas.java", 2, "7be4832d865ce501d401869da3df049734877b76606308d26e4e0700d6176817"},
    {"MyGameCanvas.java", 3, "e56f5cfa692a59a3bb828cd98b72484ad6d15a3faf81186c9ca0a68ae1541f43"},
    {"MyGameCanvas.java", 4, "059b7ef5b21e990b504422f4babb109aa1899a4791d5863738e6070cc7151cc3"},
    {"MyGameCanvas.java", 5, "7ea48f98f6fc5f4f7de4cdde056f78b6bdee693eb18f2c79c8289017fe2508e2"},
    {"MyGameCanvas.java", 6, "60ccf61fa6e01c01e520183fe432aec1da252e732fa3cdf48149c32b4ac9e4ce"},
    {"MyGameCanvas.java", 7, "7428abc24b968586ced404b3e3c682f6a7f9ae1e6aa92312df3ca8c1ff0cf2ae"},
    {"MyGameCanvas.java", 8, "127684a51fed3b8a5d80b96780883874d879365888344d9c2f47f3e2cd899132"},
    {"MyGameCanvas.java", 9, "d1804dd68593f9317f210743005031a5a5a549690b5276305462c0ee4397af92"},
    {"MyGameCanvas.java", 10, "6ffea5c96528dcd456f5e89456d138e630c16bc099ddf5038d9ee38e1b2a40e1"},
    {"MyGameCanvas.java", 12, "e264ea88853f2dad07eb9b5f97bdebc1710ebbcd1e13604522bc6b2382563490"},
}};

// Ends in a space, and the digits must follow at once.
const QByteArray versionWords = "// Karvento template version ";

} // namespace

// isKeptTemplate asks the shipped table and not this list, so a new kept template has to be
// entered in both.
const QStringList& keptTemplateNames()
{
    static const QStringList names{QStringLiteral("qorn.java"), QStringLiteral("MyGameCanvas.java")};
    return names;
}

bool isKeptTemplate(const QString& fileName)
{
    return currentTemplateVersion(fileName) > 0;
}

int currentTemplateVersion(const QString& fileName)
{
    // Stays 0 when no row has the name, which isKeptTemplate relies on; versions must therefore
    // start at 1.
    int version = 0;
    for (const ShippedTemplate& t : shipped)
        if (fileName == QLatin1String(t.fileName))
            version = std::max(version, t.version);
    return version;
}

TemplateCopy classifyTemplateCopy(const QString& fileName, const QByteArray& copy)
{
    QByteArray text = copy;
    // The table's hashes were taken without CR, so the copy must lose its own before hashing, or a
    // file saved with CR LF would count as Edited.
    text.replace("\r", "");
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    const int current = currentTemplateVersion(fileName);
    for (const ShippedTemplate& t : shipped) {
        // Name and hash must both match: the text of qorn.java under the name MyGameCanvas.java is
        // Edited.
        if (fileName == QLatin1String(t.fileName) && hash == t.sha256)
            return t.version == current ? TemplateCopy::Current : TemplateCopy::EarlierShipped;
    }
    return TemplateCopy::Edited;
}

int templateVersion(const QByteArray& text)
{
    const qsizetype at = text.indexOf(versionWords);
    // Only the first occurrence is examined, and it must begin a line. If it stands after other
    // text on its line the result is 0, even when a proper version line follows.
    if (at < 0 || (at > 0 && text.at(at - 1) != '\n'))
        return 0;
    qsizetype end = at + versionWords.size();
    int version = 0;
    // Reading stops at the first character that is no digit, so "12 beta" gives 12, and no digits
    // give 0. The bound ends the loop once the value has six digits, long before int could
    // overflow.
    while (end < text.size() && text.at(end) >= '0' && text.at(end) <= '9' && version < 100000)
        version = version * 10 + (text.at(end++) - '0');
    return version;
}

} // namespace karvento
