#include "model/file_names.h"

namespace karvento {

bool isBareFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // ':' names a drive or a stream on Windows; a control character (NUL
        // included) cuts or garbles the name on its way to the file system.
        if (u == u'/' || u == u'\\' || u == u':' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

QString withExtension(const QString& name, const QString& extension)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.left(dot)) + extension;
}

} // namespace karvento
