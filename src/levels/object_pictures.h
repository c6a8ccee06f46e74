// Where the level editor finds the pictures of objects, and a store of decoded
// pictures that re-reads a file only when it changed on disk.
#pragma once

#include "model/program_folder.h"
#include "model/project.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

// Pictures the editors wrote into the library: tile pictures and indicator
// bitmaps. Looked up in the library first, then in the project's "objects"
// folder (a project carried to another machine brings its copies).
QString libraryPicturePath(const ProgramFolder& folder, const Project& project, const QString& name);
// Pictures the import copied into the project: previews and first frames.
// Looked up in the project first, then in the library (no project folder yet).
QString projectPicturePath(const ProgramFolder& folder, const Project& project, const QString& name);

// A picture file read once and kept while its modification time and size stay
// the same. With caching off every request reads the file again.
class PictureStore {
public:
    explicit PictureStore(bool caching = true) : caching_(caching) {}

    // The picture converted to an opaque 32-bit form (transparent pixels show
    // white, as on the white canvas). A null image when the path is empty or the
    // file cannot be read; error then says why (in Russian).
    QImage opaque(const QString& path, QString* error = nullptr);
    // Modification stamp of a file, used by other caches as part of their keys.
    static QString stamp(const QString& path);

    bool caching() const { return caching_; }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        QImage image;
        QString error;
    };
    bool caching_;
    QHash<QString, Entry> entries_;
};
