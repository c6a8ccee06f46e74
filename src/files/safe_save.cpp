#include "files/safe_save.h"

#include "model/errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvento {

namespace {

// The test seam: a countdown per step; QSaveFile's silent final flush is why
// failures must be provable at each step, not only at the first write.
std::atomic<int> countdown[3];
std::atomic<int> seamErrno[3];

bool seamFails(testing::WriteStep step)
{
    const int i = static_cast<int>(step);
    int left = countdown[i].load();
    while (left > 0) {
        if (countdown[i].compare_exchange_weak(left, left - 1)) {
            if (left != 1)
                return false;
            errno = seamErrno[i].load();
            return true;
        }
    }
    return false;
}

[[noreturn]] void failWrite(const QString& target, int error)
{
    throw KarventoError(QStringLiteral("Не удалось записать файл «%1»: %2.").arg(target, writeFailureReason(error)));
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

QByteArray folderOf(const QString& path) { return nativePath(QFileInfo(path).path()); }

// Hidden, so that a file left by a crash does not show in the user's lists.
QByteArray sideName(const QByteArray& folder, const char* suffix)
{
    return folder + "/.karvento-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + suffix;
}

// What the replacement must keep of the file it replaces. Refuses a folder in
// the file's place and a file the user made read-only, which a rename alone
// would replace; a symbolic link is simply replaced, never followed.
struct TargetState {
    bool keepMode = false;
    mode_t mode = 0;
};

TargetState checkTarget(const QString& target, const QByteArray& native)
{
    TargetState state;
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            failWrite(target, errno);
        return state;
    }
    if (S_ISDIR(st.st_mode))
        failWrite(target, EISDIR);
    if (S_ISREG(st.st_mode)) {
        if (::access(native.constData(), W_OK) != 0)
            failWrite(target, errno);
        state.keepMode = true;
        state.mode = st.st_mode & 07777;
    }
    return state;
}

// Writes data to a new temporary file beside target and closes it, checking
// every step; returns its path. On failure nothing is left behind.
QByteArray writeTemporary(const QString& target, const QByteArray& data, bool syncData)
{
    const TargetState state = checkTarget(target, nativePath(target));
    const QByteArray folder = folderOf(target);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = sideName(folder, ".tmp");
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        failWrite(target, errno);

    auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        failWrite(target, error);
    };
    if (state.keepMode && ::fchmod(fd, state.mode) != 0)
        fail(errno);
    if (seamFails(testing::WriteStep::Write))
        fail(errno);
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(n < 0 ? errno : EIO);
        p += n;
        left -= n;
    }
    if (syncData && (seamFails(testing::WriteStep::Sync) || ::fsync(fd) != 0))
        fail(errno);
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0)
        fail(errno);
    return temp;
}

// Makes a rename durable. A file system that cannot sync a folder says EINVAL;
// there is nothing more to do on it.
int syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

QString readFailureReason(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("файл не найден");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на чтение");
    case EISDIR: return QStringLiteral("это папка");
    case EIO: return QStringLiteral("ошибка ввода-вывода диска");
    default: return QStringLiteral("системная ошибка %1").arg(error);
    }
}

// true when path is a regular file (not a link) holding exactly data. Any
// doubt (unreadable, changed while read) says false: the file is written.
bool holdsExactly(const QByteArray& native, const QByteArray& data)
{
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != data.size())
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    char chunk[65536];
    qsizetype at = 0;
    bool same = true;
    while (same) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            same = n == 0 && at == data.size();
            break;
        }
        same = at + n <= data.size() && std::memcmp(chunk, data.constData() + at, static_cast<size_t>(n)) == 0;
        at += n;
    }
    ::close(fd);
    return same;
}

QByteArray readWholeFile(const QString& path)
{
    auto fail = [&](int error) {
        throw KarventoError(QStringLiteral("Не удалось прочитать файл «%1»: %2.").arg(path, readFailureReason(error)));
    };
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(errno);
    QByteArray bytes;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    return bytes;
}

} // namespace

QString writeFailureReason(int errnoValue)
{
    switch (errnoValue) {
    case ENOSPC: return QStringLiteral("нет места на диске");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EACCES:
    case EPERM: return QStringLiteral("нет прав на запись");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case EISDIR: return QStringLiteral("на месте файла находится папка");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("папка не найдена");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя файла");
    case EFBIG: return QStringLiteral("файл слишком велик для этого диска");
    case EIO: return QStringLiteral("ошибка ввода-вывода диска");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят другой программой");
    default: return QStringLiteral("системная ошибка %1").arg(errnoValue);
    }
}

namespace {
// durable: the data and the rename reach the disk before this returns.
void replaceFile(const QString& path, const QByteArray& data, bool durable)
{
    const QByteArray temp = writeTemporary(path, data, durable);
    if (seamFails(testing::WriteStep::Rename) || ::rename(temp.constData(), nativePath(path).constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        failWrite(path, error);
    }
    if (!durable)
        return;
    if (const int error = syncFolder(folderOf(path)))
        failWrite(path, error);
}
} // namespace

void writeFileAtomically(const QString& path, const QByteArray& data)
{
    replaceFile(path, data, true);
}

void writeCacheFileAtomically(const QString& path, const QByteArray& data)
{
    replaceFile(path, data, false);
}

QByteArray encodeImage(const QImage& image, const char* format, const QString& path)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (image.isNull() || !writer.write(image)) {
        throw KarventoError(QStringLiteral("Не удалось записать рисунок «%1»: рисунок не удаётся закодировать в %2.")
                                .arg(path, QString::fromLatin1(format)));
    }
    return encoded;
}

void saveImageAtomically(const QImage& image, const QString& path, const char* format)
{
    writeFileAtomically(path, encodeImage(image, format, path));
}

void moveFileChecked(const QString& from, const QString& to)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    int error = 0;
    if (seamFails(testing::WriteStep::Rename)) {
        error = errno;
    } else if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
        error = errno;
        // A file system without the flag: the look and the rename are apart.
        if (error == EINVAL || error == ENOSYS) {
            struct stat st {};
            if (::lstat(target.constData(), &st) == 0)
                error = EEXIST;
            else
                error = ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
        }
    }
    if (error == EEXIST)
        throw KarventoError(QStringLiteral("Файл «%1» не переименован в «%2»: такой файл уже есть.").arg(from, to));
    if (error != 0)
        throw KarventoError(QStringLiteral("Файл «%1» не переименован в «%2»: %3.").arg(from, to, writeFailureReason(error)));
}

void copyFileAtomically(const QString& source, const QString& target)
{
    writeFileAtomically(target, readWholeFile(source));
}

// --- StagedFileSet ---

namespace {
struct StagedFile {
    QString target;
    QByteArray temp; // empty: the target is to go
};

// One target on its way in: the old file stays reachable under backup until
// the whole set is in.
struct MovedFile {
    QByteArray target;
    QByteArray backup;          // empty when there was no old file
    bool backupByRename = false; // the old file left its place (no hard links here)
    bool movedIn = false;
};

void undo(const std::vector<MovedFile>& moved)
{
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        if (it->movedIn && it->backup.isEmpty())
            ::unlink(it->target.constData());
        else if (it->movedIn || it->backupByRename)
            ::rename(it->backup.constData(), it->target.constData());
        else if (!it->backup.isEmpty())
            ::unlink(it->backup.constData());
    }
}
} // namespace

struct StagedFileSet::State {
    std::mutex mutex;
    std::vector<StagedFile> files;
    int unchanged = 0;
    bool done = false;
    bool revertible = false;
    std::vector<MovedFile> moved; // of a revertible commit, until keep() or revert()

    void removeStaged(size_t from = 0)
    {
        for (size_t i = from; i < files.size(); ++i)
            if (!files[i].temp.isEmpty())
                ::unlink(files[i].temp.constData());
    }
};

StagedFileSet::StagedFileSet()
    : state_(std::make_unique<State>())
{
}

StagedFileSet::~StagedFileSet()
{
    if (!state_->done)
        state_->removeStaged();
    keep();
}

void StagedFileSet::stage(const QString& target, const QByteArray& data)
{
    // Rewriting equal bytes would only move the file's time stamp and cost a
    // write and a rename; a read-only or odd target is still left to the
    // checks of writeTemporary.
    if (::access(nativePath(target).constData(), W_OK) == 0 && holdsExactly(nativePath(target), data)) {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        ++state_->unchanged;
        return;
    }
    // Data are synced once for the whole set in commit(): one fsync per file
    // costs a journal commit each, some thirty times the time of one syncfs.
    const QByteArray temp = writeTemporary(target, data, false);
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->files.push_back({target, temp});
}

void StagedFileSet::stageRemoval(const QString& target)
{
    struct stat st {};
    if (::lstat(nativePath(target).constData(), &st) != 0)
        return;
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->files.push_back({target, QByteArray()});
}

QStringList StagedFileSet::targets() const
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    QStringList list;
    for (const StagedFile& file : state_->files)
        if (!file.temp.isEmpty())
            list.append(file.target);
    return list;
}

int StagedFileSet::unchangedCount() const
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->unchanged;
}

void StagedFileSet::commit()
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->done = true;
    std::vector<StagedFile>& files = state_->files;

    auto failBeforeMoving = [&](const QString& target, int error) {
        state_->removeStaged();
        failWrite(target, error);
    };
    std::set<dev_t> synced;
    std::set<QByteArray> folders;
    for (const StagedFile& file : files) {
        const QByteArray folder = folderOf(file.target);
        folders.insert(folder);
        struct stat st {};
        if (::stat(folder.constData(), &st) != 0)
            failBeforeMoving(file.target, errno);
        if (!synced.insert(st.st_dev).second)
            continue;
        if (seamFails(testing::WriteStep::Sync))
            failBeforeMoving(file.target, errno);
#ifdef __linux__
        const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            failBeforeMoving(file.target, errno);
        const int error = ::syncfs(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (error)
            failBeforeMoving(file.target, error);
#else
        ::sync();
#endif
    }

    std::vector<MovedFile> moved;
    moved.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const StagedFile& file = files[i];
        MovedFile entry;
        entry.target = nativePath(file.target);
        auto fail = [&](int error) {
            moved.push_back(entry);
            undo(moved);
            ::unlink(file.temp.constData());
            state_->removeStaged(i + 1);
            failWrite(file.target, error);
        };
        struct stat st {};
        if (file.temp.isEmpty()) {
            // A removal: the file steps aside like a replaced one and goes
            // with the other backups once the whole set is in.
            if (::lstat(entry.target.constData(), &st) != 0)
                continue;
            entry.backup = sideName(folderOf(file.target), ".old");
            if (seamFails(testing::WriteStep::Rename) || ::rename(entry.target.constData(), entry.backup.constData()) != 0) {
                const int error = errno;
                entry.backup.clear();
                moved.push_back(entry);
                undo(moved);
                state_->removeStaged(i + 1);
                failWrite(file.target, error);
            }
            entry.backupByRename = true;
            moved.push_back(entry);
            continue;
        }
        if (::lstat(entry.target.constData(), &st) == 0) {
            entry.backup = sideName(folderOf(file.target), ".old");
            if (::link(entry.target.constData(), entry.backup.constData()) != 0) {
                if (::rename(entry.target.constData(), entry.backup.constData()) != 0) {
                    const int error = errno;
                    entry.backup.clear();
                    fail(error);
                }
                entry.backupByRename = true;
            }
        } else if (errno != ENOENT) {
            fail(errno);
        }
        if (seamFails(testing::WriteStep::Rename) || ::rename(file.temp.constData(), entry.target.constData()) != 0)
            fail(errno);
        entry.movedIn = true;
        moved.push_back(entry);
    }
    if (state_->revertible)
        state_->moved = std::move(moved);
    else
        for (const MovedFile& entry : moved)
            if (!entry.backup.isEmpty())
                ::unlink(entry.backup.constData());
    for (const QByteArray& folder : folders)
        if (const int error = syncFolder(folder))
            failWrite(QFile::decodeName(folder), error);
}

void StagedFileSet::commitRevertibly()
{
    state_->revertible = true;
    commit();
}

void StagedFileSet::keep()
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    for (const MovedFile& entry : state_->moved)
        if (!entry.backup.isEmpty())
            ::unlink(entry.backup.constData());
    state_->moved.clear();
}

void StagedFileSet::revert()
{
    const std::lock_guard<std::mutex> lock(state_->mutex);
    undo(state_->moved);
    state_->moved.clear();
}

namespace testing {
void failWriteStep(WriteStep step, int nth, int errnoValue)
{
    seamErrno[static_cast<int>(step)] = errnoValue;
    countdown[static_cast<int>(step)] = nth;
}

void disarmWriteFailures()
{
    for (auto& c : countdown)
        c = 0;
}
} // namespace testing

} // namespace karvento
