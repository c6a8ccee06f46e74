// An installed copy's user folder kept in step with the installed package: the
// program's own files (the Java layer, templates, lists, images, the examples)
// follow the package, the user's library and changes stay the user's. What was
// copied is recorded (path, digest, package version) in the folder itself.
#pragma once

#include "files/program_folder.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace karvento {

// One file of the package as it was copied into the user's folder.
struct ShippedCopy {
    QByteArray digest; // SHA-256 in hex of the bytes copied; empty: a file found changed, its origin unknown
    QString version;   // of the package it came from
};

// The record of copies in a user's folder, by path relative to it ("draft/Etap0.java").
struct ShippedRecord {
    QString version; // of the package the folder was last brought up to; empty without a record
    QHash<QString, ShippedCopy> copies;
};

// The record's file in userRoot; a hidden file, not part of any library.
QString shippedRecordFile(const QString& userRoot);
// The record of userRoot; a missing or damaged record is an empty one, which
// makes the next start careful rather than wrong (a changed file is kept).
ShippedRecord readShippedRecord(const QString& userRoot);
QByteArray shippedRecordBytes(const ShippedRecord& record);
// The package's version as the installed folder names it (its file
// "version"), or an empty string.
QString installedPackageVersion(const QString& shippedRoot);
QByteArray fileDigest(const QByteArray& bytes);

// relativePath is a file of the package that the user changed in userRoot: the
// record has it, and the file's bytes are not the ones recorded.
bool changedByUser(const QString& userRoot, const QString& relativePath);

// Whether bytes at relativePath in the user's folder are an unchanged file of
// some earlier package, beyond what the record knows (the game templates know
// every version they shipped). Without one, only the record counts.
using EarlierShippedCheck = std::function<bool(const QString& relativePath, const QByteArray& bytes)>;

// What one start did to the user's folder.
struct FolderUpdate {
    bool installed = false; // the folder follows an installed package at all
    bool created = false;   // the folder was new: everything was copied
    QString folder;
    QString fromVersion;    // empty when the folder had no record
    QString toVersion;
    QStringList added;       // program files copied anew, by relative path
    QStringList replaced;    // unchanged copies of an earlier package, replaced
    QStringList keptChanged; // program files the user changed, left as they are
    QString failure;         // why nothing was replaced (names the file); the old set is in place

    bool changedSomething() const { return !added.isEmpty() || !replaced.isEmpty(); }
};

// Brings userRoot up to the package in shippedRoot, all or nothing:
// - objects/ and sounds/ are the user's library: a shipped file the folder
//   lacks is added (unless the user removed it since it was copied), none is
//   ever overwritten;
// - midp/ is the Java layer the program runs: it always follows the package;
// - anything else (draft/, lists/, images/, examples/) follows the package
//   while the user's copy is unchanged (as recorded, or as earlier says), and
//   stays when the user changed it; an example the user changed anywhere
//   keeps its old files whole.
// Every new file is staged beside its target and moved in with the record in
// one set (files/safe_save.h). A failure leaves the folder as it was and is
// told in failure, except for a new folder, which has no old set to fall back
// on: then KarventoError is raised.
FolderUpdate updateUserFolder(const QString& shippedRoot, const QString& userRoot,
                              const EarlierShippedCheck& earlier = {});

// The status bar's sentence for an update (empty when there is nothing to
// say): what was updated to which version, what of the user's was kept, or
// what failed.
QString folderUpdateMessage(const FolderUpdate& update);

// The program folder for a start, with what the start brought up to date. See
// ProgramFolder::locate; for an installed program the user's folder is brought
// up to the package first.
struct ProgramStart {
    ProgramFolder folder;
    FolderUpdate update;
};
ProgramStart startProgramFolder(const QString& executableDir, const EarlierShippedCheck& earlier = {});

} // namespace karvento
