#include "levels/object_pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// Names in the tables never carry a folder; one that does (a damaged project
// file) must not make the editor read pictures from elsewhere.
bool isBareName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QStringLiteral(".."));
}

QString projectObjects(const Project& project)
{
    return project.projectDir.isEmpty() ? QString() : joinPath(project.projectDir, QStringLiteral("objects"));
}

QString firstExisting(const QString& first, const QString& second)
{
    if (!first.isEmpty() && QFileInfo(first).isFile())
        return first;
    if (!second.isEmpty() && QFileInfo(second).isFile())
        return second;
    return first.isEmpty() ? second : first;
}

QImage readOpaque(const QString& path, QString* error)
{
    QImageReader reader(path);
    const QImage read = reader.read();
    if (read.isNull()) {
        *error = QStringLiteral("Не удалось прочитать рисунок «%1»: %2").arg(path, reader.errorString());
        return QImage();
    }
    if (!read.hasAlphaChannel())
        return read.convertToFormat(QImage::Format_RGB32);
    QImage flat(read.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, read);
    return flat;
}

} // namespace

QString libraryPicturePath(const ProgramFolder& folder, const Project& project, const QString& name)
{
    if (!isBareName(name))
        return QString();
    const QString projectFolder = projectObjects(project);
    return firstExisting(folder.objectFile(name), projectFolder.isEmpty() ? QString() : joinPath(projectFolder, name));
}

QString projectPicturePath(const ProgramFolder& folder, const Project& project, const QString& name)
{
    if (!isBareName(name))
        return QString();
    const QString projectFolder = projectObjects(project);
    return firstExisting(projectFolder.isEmpty() ? QString() : joinPath(projectFolder, name), folder.objectFile(name));
}

QString PictureStore::stamp(const QString& path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1|%2").arg(info.lastModified().toMSecsSinceEpoch()).arg(info.size());
}

QImage PictureStore::opaque(const QString& path, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    if (path.isEmpty()) {
        why = QStringLiteral("Рисунок не указан.");
        return QImage();
    }
    if (!caching_)
        return readOpaque(path, &why);

    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.exists() ? info.size() : -1;
    auto it = entries_.find(path);
    if (it == entries_.end() || it->modified != modified || it->size != size) {
        Entry entry;
        entry.modified = modified;
        entry.size = size;
        entry.image = readOpaque(path, &entry.error);
        it = entries_.insert(path, entry);
    }
    why = it->error;
    return it->image;
}
