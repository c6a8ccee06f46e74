#include "formats/object_format.h"

#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "model/errors.h"

namespace karvento {

QString readObjectKindWord(const QString& path)
{
    LineReader reader(path);
    return reader.atEnd() ? QString() : reader.readLine();
}

QString objectFilesNameFilter()
{
    // The strip is named differently here than in its editor's save dialog
    // (oblFileFormat), two spaces included: a label users know keeps its bytes.
    return obfFileFormat().nameFilter + QStringLiteral(";;") + obaFileFormat().nameFilter
        + QStringLiteral(";;файл  объекта полосы (*.obl)");
}

void expectObjectKindWord(LineReader& reader, const QString& word)
{
    const QString first = reader.atEnd() ? QString() : reader.readLine();
    if (first != word) {
        throw KarventoError(QStringLiteral("Файл «%1», строка 1: ожидалось «%2», а записано «%3».")
                                .arg(reader.fileName(), word, briefQuote(first)));
    }
}

} // namespace karvento
