// Writing files so that a failure never destroys the previous file: the data go
// to a temporary file in the target's folder, every write is checked, the data
// reach the disk, and only then the temporary file is renamed over the target.
// Every file the program writes goes through here.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

namespace karvento {

// Replaces path with data, or raises KarventoError with a Russian reason
// («нет места на диске», «нет прав на запись», ...) and leaves the old file as
// it was. A symbolic link at path is replaced by the file, never followed, so
// a write cannot land outside the folder it names. An existing file the user
// made read-only is refused.
void writeFileAtomically(const QString& path, const QByteArray& data);
// The same for a file that only saves work, such as the record of what a
// conversion made: replaced whole by a rename, without waiting for the disk.
// After a crash it may be the old file or a damaged one, which its reader
// must take for none.
void writeCacheFileAtomically(const QString& path, const QByteArray& data);
// format is "PNG" or "BMP"; a picture that cannot be encoded raises KarventoError.
void saveImageAtomically(const QImage& image, const QString& path, const char* format);
QByteArray encodeImage(const QImage& image, const char* format, const QString& path);
// Renames the file from to to (a new name in the same file system), never
// replacing a file already at to; a failure raises KarventoError with the
// reason and leaves from where it was. A test fails it through the Rename seam.
void moveFileChecked(const QString& from, const QString& to);
// Copies source to target through a temporary file.
void copyFileAtomically(const QString& source, const QString& target);

// The Russian reason for an errno of a failed write, e.g. «нет места на диске».
QString writeFailureReason(int errnoValue);

// Files replaced together, all or none: stage() writes each new file beside
// its target (from any thread), commit() brings them all to the disk with one
// sync per file system and renames them in. Whatever fails, every target keeps
// its old contents: renames already made are undone and staged files removed.
// A set destroyed without commit() removes what it staged. A target that
// already holds exactly the new bytes is left alone, time stamp and all, so
// that whatever is built from it later can tell it did not change.
class StagedFileSet {
public:
    StagedFileSet();
    ~StagedFileSet();
    StagedFileSet(const StagedFileSet&) = delete;
    StagedFileSet& operator=(const StagedFileSet&) = delete;

    void stage(const QString& target, const QByteArray& data);
    // The target goes with the set: removed on commit, kept when the set
    // fails. Nothing there, nothing to do.
    void stageRemoval(const QString& target);
    void commit();
    // commit(), with every old file kept aside until keep() or revert(): a
    // build that goes on after its files went in (a compiler) can still put
    // the old ones back when it is cancelled, bytes and time stamps as they
    // were. A set ended without either keeps the new files.
    void commitRevertibly();
    void keep();
    void revert();
    QStringList targets() const; // in the order staged, unchanged ones left out
    int unchangedCount() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

namespace testing {
// Where a write can fail; a test makes one fail as a full or read-only disk would.
enum class WriteStep { Write, Sync, Rename };
// From now on, the nth time (1-based) step is reached it fails with errnoValue;
// nth = 0 disarms it. Write counts whole files, Rename counts files moved in
// (moveFileChecked counts too).
void failWriteStep(WriteStep step, int nth, int errnoValue);
void disarmWriteFailures();
} // namespace testing

} // namespace karvento
