/*
 * Stops at the first path that is itself a symbolic link; an output that does not exist yet
 * passes.
 */
#include "files/output_links.h"

#include "model/errors.h"

#include <QFile>

#include <sys/stat.h>

namespace karvento {

void refuseLinkedOutputs(const QStringList& paths)
{
    for (const QString& path : paths) {
        struct stat st {};
        // lstat looks at the link itself, where stat would follow it, so a link whose target is
        // gone is refused too.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        throw KarventoError(QStringLiteral("Запись остановлена: «%1» — символическая ссылка на «%2». "
                                           "Karvento не пишет через ссылки, чтобы не изменить файл вне проекта; "
                                           "замените ссылку обычным файлом или папкой.")
                                .arg(path, QFile::symLinkTarget(path)));
    }
}

} // namespace karvento
