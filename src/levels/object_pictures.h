// Where the level editor finds the pictures of objects, and a store of decoded
// pictures that re-reads a file only when it changed on disk.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <tuple>

namespace karvento {

// Where a picture is looked for first.
enum class PictureHome {
    // Pictures the editors wrote into the library: tile pictures and indicator
    // bitmaps. Then the project's "objects" folder (a project carried to
    // another machine brings its copies).
    Library,
    // Pictures the import copied into the project: previews and first frames.
    // Then the library (no project folder yet).
    Project,
};

// The files a picture name may be read from, in order; empty for a name that
// carries a folder (a damaged project must not make the editor read elsewhere).
QStringList pictureCandidates(const ProgramFolder& folder, const Project& project, const QString& name,
                              PictureHome home);

// A picture file read once and kept while its modification time and size stay
// the same. With caching off every request reads the file again.
class PictureStore {
public:
    explicit PictureStore(bool caching = true) : caching_(caching) {}

    // The picture converted to an opaque 32-bit form (transparent pixels show
    // white, as on the white canvas). A null image when the file cannot be
    // read; error then says why (in Russian).
    QImage opaque(const QString& path, QString* error = nullptr);
    // The same for a picture name of the tables, from the first candidate file that exists.
    QImage object(const ProgramFolder& folder, const Project& project, const QString& name, PictureHome home,
                  QString* error = nullptr);
    // An active object's picture as the game draws it: the .bmp the tables
    // name gives the size (and the error when it cannot be read), and the
    // .png strip of the same name, where it can be read and holds the frame,
    // gives frame 1 with its transparency (premultiplied ARGB). Without such
    // a strip the .bmp is the picture.
    QImage sprite(const ProgramFolder& folder, const Project& project, const QString& bitmapName, PictureHome home,
                  QString* error = nullptr);

    bool caching() const { return caching_; }

private:
    struct Entry {
        qint64 modified = 0; // nanoseconds where the system keeps them
        qint64 size = -1;
        QImage image;
        QString error;
    };
    QImage fromFirstExisting(const QStringList& candidates, QString* error, bool keepAlpha = false);
    const QStringList& candidatesOf(const ProgramFolder& folder, const Project& project, const QString& name,
                                    PictureHome home);

    bool caching_;
    QHash<QString, Entry> entries_;
    QHash<QString, Entry> alphaEntries_;
    std::map<std::tuple<qint64, int, int>, QImage> frames_; // strip key, frame size
    // Candidate files by name, for each home, while the folders stay the same.
    QHash<int, QHash<QString, QStringList>> candidates_;
    QString candidatesProjectDir_;
    QString candidatesRoot_;
};

} // namespace karvento
