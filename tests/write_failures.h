// Making writes fail in tests: a small file system filled to the last byte,
// where the test may mount one (as root, as the test machines run), and the
// write seam of the core otherwise and for failures a disk rarely shows.
#pragma once

#include "files/safe_save.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A 1 MB tmpfs on a temporary folder; mounted() is false where mounting is not allowed.
class SmallDisk {
public:
    SmallDisk()
    {
        mounted_ = dir_.isValid()
            && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

    // Takes every free byte; true when the disk is then full.
    bool fill() const
    {
        const QByteArray filler = QFile::encodeName(dir_.filePath(QStringLiteral("filler")));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        static const QByteArray chunk(64 * 1024, 'f');
        int error = 0;
        while (error == 0) {
            if (::write(fd, chunk.constData(), static_cast<size_t>(chunk.size())) < 0)
                error = errno;
        }
        ::close(fd);
        return error == ENOSPC;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Every file of a folder (hidden ones too, so that a leftover temporary file
// shows) with its bytes; a symbolic link shows as its target.
inline QMap<QString, QByteArray> folderContents(const QString& path)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(dir.filePath(name));
        const QString link = QFile::symLinkTarget(dir.filePath(name));
        if (!link.isEmpty())
            contents[name] = "-> " + QFile::encodeName(link);
        else if (file.open(QIODevice::ReadOnly))
            contents[name] = file.readAll();
        else
            contents[name] = "<folder>";
    }
    return contents;
}

// How a row of a failure table breaks the write.
enum class Failure { FullDisk, SeamWrite, SeamSync, SeamRename };
Q_DECLARE_METATYPE(Failure)

// Arms the failure; false when the row needs a full disk the test cannot make.
inline bool armFailure(Failure failure, int nth, int errnoValue, const SmallDisk* disk)
{
    using karvento::testing::WriteStep;
    switch (failure) {
    case Failure::FullDisk: return disk != nullptr && disk->mounted() && disk->fill();
    case Failure::SeamWrite: karvento::testing::failWriteStep(WriteStep::Write, nth, errnoValue); return true;
    case Failure::SeamSync: karvento::testing::failWriteStep(WriteStep::Sync, nth, errnoValue); return true;
    case Failure::SeamRename: karvento::testing::failWriteStep(WriteStep::Rename, nth, errnoValue); return true;
    }
    return false;
}
