/*
 * Finds picture files by bare name in the project's and the program's object folders, decodes them
 * and keeps the results. object and sprite get their paths from candidatesOf and read through
 * fromFirstExisting, while opaque takes a ready path. With caching on, each request still compares
 * the file's time and size with the stored ones, so a file changed on disk is decoded again.
 * Opaque and alpha-keeping decodes of a path live in separate tables because their pixels differ.
 */
#include "levels/object_pictures.h"

#include "model/errors.h"
#include "model/file_names.h"
#include "formats/picture_reading.h"
#include "files/project_folder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace karvento {

namespace {

// Turns a reader's exception into a null image and a message; error must not be null here or in
// readOpaque.
QImage readWithAlpha(const QString& path, QString* error)
{
    try {
        return PictureReader(path, "").read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } catch (const KarventoError& failure) {
        *error = failure.message();
        return QImage();
    }
}

QImage readOpaque(const QString& path, QString* error)
{
    QImage read;
    try {
        read = PictureReader(path, "").read();
    } catch (const KarventoError& failure) {
        *error = failure.message();
        return QImage();
    }
    if (!read.hasAlphaChannel())
        return read.convertToFormat(QImage::Format_RGB32);
    // RGB32 holds no transparency, so the picture is blended over white: a half transparent black
    // pixel becomes mid grey, a fully transparent one white.
    QImage flat(read.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, read);
    return flat;
}

// Modification time and size of a regular file in one status call; false when
// there is no such file. Redraws check every picture this way on each pointer
// move, so the one call matters.
bool fileStamp(const QString& path, qint64* modified, qint64* size)
{
#ifdef Q_OS_UNIX
    struct stat st;
    // A directory of that name counts as no file. The time is in nanoseconds here and in
    // milliseconds in the other branch, which is enough because stamps are only compared for
    // equality.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *modified = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    *size = static_cast<qint64>(st.st_size);
    return true;
#else
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    *modified = info.lastModified().toMSecsSinceEpoch();
    *size = info.size();
    return true;
#endif
}

} // namespace

QStringList pictureCandidates(const ProgramFolder& folder, const Project& project, const QString& name,
                              PictureHome home)
{
    // The empty list is how callers learn that the name was not a bare file name.
    if (!isBareFileName(name))
        return {};
    const QString library = folder.objectFile(name);
    if (project.projectDir.isEmpty())
        return {library};
    const QString own = ProjectFolder(project.projectDir).objectFile(name);
    // Order is priority, as the first existing file is used: home decides whether the program's
    // picture or the project's own one wins.
    return home == PictureHome::Library ? QStringList{library, own} : QStringList{own, library};
}

const QStringList& PictureStore::candidatesOf(const ProgramFolder& folder, const Project& project,
                                              const QString& name, PictureHome home)
{
    // Building paths costs more than the file check itself; redraws ask for the
    // same few names again and again.
    if (project.projectDir != candidatesProjectDir_ || folder.root() != candidatesRoot_) {
        // Every stored path was built from these two folders, so a change of either drops them
        // all.
        candidates_.clear();
        candidatesProjectDir_ = project.projectDir;
        candidatesRoot_ = folder.root();
    }
    // One table per home, because the same name gives the same paths in a different order.
    auto& known = candidates_[home == PictureHome::Library ? 0 : 1];
    auto it = known.find(name);
    if (it == known.end())
        it = known.insert(name, pictureCandidates(folder, project, name, home));
    // The reference points into the table, so use it before the next call, which may insert or
    // clear.
    return *it;
}

QImage PictureStore::object(const ProgramFolder& folder, const Project& project, const QString& name,
                            PictureHome home, QString* error)
{
    const QStringList& candidates = candidatesOf(folder, project, name, home);
    if (candidates.isEmpty()) {
        if (error)
            *error = QStringLiteral("Рисунок «%1» должен лежать в папке объектов, а не в другой папке.").arg(name);
        return QImage();
    }
    return fromFirstExisting(candidates, error);
}

QImage PictureStore::sprite(const ProgramFolder& folder, const Project& project, const QString& bitmapName,
                            PictureHome home, QString* error)
{
    // The bitmap sets the frame size and is the fallback whenever the strip cannot be used.
    const QImage bitmap = object(folder, project, bitmapName, home, error);
    if (bitmap.isNull())
        return bitmap;
    // "hero.bmp" and "hero" both look for "hero.png"; a dot in first place does not count as an
    // extension. A name already ending in .png leads to the same file, now read with its alpha.
    const int dot = bitmapName.lastIndexOf(QLatin1Char('.'));
    const QString stripName = (dot > 0 ? bitmapName.left(dot) : bitmapName) + QStringLiteral(".png");
    const QStringList& candidates = candidatesOf(folder, project, stripName, home);
    if (candidates.isEmpty())
        return bitmap;
    // The strip is optional, so its failure is not passed on to the caller.
    QString ignored;
    const QImage strip = fromFirstExisting(candidates, &ignored, true);
    // A strip that does not hold the whole first frame is some other picture.
    if (strip.isNull() || strip.width() < bitmap.width() || strip.height() < bitmap.height())
        return bitmap;
    if (strip.size() == bitmap.size())
        return strip;
    // The first frame is the top left corner: a 32 x 32 bitmap cuts that much out of a 128 x 32
    // strip.
    if (!caching_)
        return strip.copy(bitmap.rect());
    // Every redraw asks for the same frames; cutting them once keeps a pointer
    // move from copying a picture per placement.
    const auto key = std::make_tuple(strip.cacheKey(), bitmap.width(), bitmap.height());
    // A strip read again has a new cacheKey, so frames cut from the old one no longer match.
    auto it = frames_.find(key);
    if (it == frames_.end()) {
        if (frames_.size() > 1000)
            frames_.clear(); // frames of files changed since
        it = frames_.emplace(key, strip.copy(bitmap.rect())).first;
    }
    return it->second;
}

QImage PictureStore::fromFirstExisting(const QStringList& candidates, QString* error, bool keepAlpha)
{
    for (const QString& path : candidates) {
        qint64 modified = 0, size = 0;
        // Only an absent file passes the turn to the next candidate; one that exists but cannot be
        // decoded ends the search with its error.
        if (!fileStamp(path, &modified, &size))
            continue;
        if (!caching_) {
            if (keepAlpha) {
                QString ignored;
                return readWithAlpha(path, error ? error : &ignored);
            }
            return opaque(path, error);
        }
        QHash<QString, Entry>& entries = keepAlpha ? alphaEntries_ : entries_;
        auto it = entries.find(path);
        // Failed reads are stored as well, so a broken file is not decoded on every redraw but
        // only once its stamp changes.
        if (it == entries.end() || it->modified != modified || it->size != size) {
            Entry entry;
            entry.modified = modified;
            entry.size = size;
            entry.image = keepAlpha ? readWithAlpha(path, &entry.error) : readOpaque(path, &entry.error);
            it = entries.insert(path, entry);
        }
        if (error)
            *error = it->error;
        return it->image;
    }
    // Names the preferred path; candidates must not be empty, which both callers check.
    if (error)
        *error = QStringLiteral("Рисунок «%1» не найден.").arg(candidates.first());
    return QImage();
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
    qint64 modified = 0, size = -1;
    // Size -1 stands for a missing file, as no real file has it. The failure is then cached until
    // the file appears, and a picture whose file vanished stops matching its entry.
    if (!fileStamp(path, &modified, &size))
        size = -1;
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

} // namespace karvento
