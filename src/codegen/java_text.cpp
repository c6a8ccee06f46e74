#include "codegen/java_text.h"

#include <algorithm>

namespace karvento {

QString gamePictureName(const QString& pictureName)
{
    // Names in a project may come from either platform, so both separators count.
    const qsizetype slash = std::max(pictureName.lastIndexOf(QLatin1Char('/')),
                                     pictureName.lastIndexOf(QLatin1Char('\\')));
    QString name = pictureName.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name + QStringLiteral(".png");
}

} // namespace karvento
