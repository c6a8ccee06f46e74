/*
 * Brings the user's copy of the program's files up to what an installed package ships.
 * startProgramFolder picks the folder to work in and, for an installed program, calls
 * updateUserFolder. That weighs each package file against the user's file and the record left by
 * the last update, decides on all of them first, and then stages the new files and the new record
 * in one StagedFileSet. folderUpdateMessage turns the result into a sentence for the user, or an
 * empty string when there is nothing to tell.
 */
#include "files/user_folder_update.h"

#include "files/line_file.h"
#include "files/safe_save.h"
#include "model/errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>
#include <vector>

namespace karvento {

namespace {

const QString recordName = QStringLiteral(".karvento-shipped.txt");
// Compared whole on reading, so a changed text here makes every record already written count as
// none.
const QString recordHeader = QStringLiteral("karvento-shipped-files 1");
const QString versionFileName = QStringLiteral("version");
// Far above any jar, picture or example the package holds.
constexpr qint64 maxShippedFileBytes = 64 * 1024 * 1024;

// The update adds a library file that is missing and unrecorded, but never replaces one that
// differs.
bool inLibrary(const QString& path)
{
    return path.startsWith(QLatin1String("objects/")) || path.startsWith(QLatin1String("sounds/"));
}

// A regular file here is replaced whenever its bytes differ from the package's, whoever changed
// it.
bool inJavaLayer(const QString& path) { return path.startsWith(QLatin1String("midp/")); }

// An example is one project: "examples/beetles" for every file under it.
QString exampleOf(const QString& path)
{
    if (!path.startsWith(QLatin1String("examples/")))
        return QString();
    // 9 is the length of "examples/". In "examples/beetles/project.prg" the next slash is at 16,
    // giving "examples/beetles"; a file directly in examples has no such slash and belongs to no
    // example.
    const qsizetype slash = path.indexOf(QLatin1Char('/'), 9);
    return slash < 0 ? QString() : path.left(slash);
}

// Same is only recorded, Add and Replace are staged, KeepChanged is left in place and reported,
// Leave is left in place without a word.
enum class Action { Same, Add, Replace, KeepChanged, Leave };

struct Decision {
    QString path;
    QByteArray bytes; // the package's, for Add and Replace
    // Taken from the package's bytes, not the user's file.
    QByteArray digest;
    Action action = Action::Leave;
    std::optional<ShippedCopy> recorded; // what the record had
};

// The files as a user reads them: the Java layer and the templates first, an
// example once by its folder, and a long list cut short.
QString listed(const QStringList& paths)
{
    const QStringList order{QStringLiteral("midp/"), QStringLiteral("draft/"), QStringLiteral("lists/"),
                            QStringLiteral("images/")};
    // A path under none of the four prefixes gets rank 4, so examples and library files come last.
    auto rank = [&order](const QString& path) {
        for (qsizetype i = 0; i < order.size(); ++i)
            if (path.startsWith(order.at(i)))
                return i;
        return order.size();
    };
    QStringList names;
    for (const QString& path : paths) {
        const QString name = exampleOf(path).isEmpty() ? path : exampleOf(path);
        if (!names.contains(name))
            names.append(name);
    }
    // Stable, so that names of equal rank keep the path order in which updateUserFolder lists
    // them.
    std::stable_sort(names.begin(), names.end(),
                     [&rank](const QString& a, const QString& b) { return rank(a) < rank(b); });
    // Counted after the files of an example are merged: eight names give six and "и ещё 2".
    constexpr qsizetype shown = 6;
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" и ещё %1").arg(names.size() - shown);
    return text;
}

QString named(const QString& version)
{
    return version.isEmpty() ? QStringLiteral("Karvento") : QStringLiteral("Karvento %1").arg(version);
}

// Folders of the package the user's folder lacks, made before anything is
// staged in them; made ones are removed again when the update fails.
class MadeFolders {
public:
    void make(const QString& folder)
    {
        QStringList missing;
        // Climbs to the nearest existing ancestor, putting each parent in front of its child. With
        // only /a present, /a/b/c gives /a/b, then /a/b/c, the order mkdir needs.
        for (QFileInfo info(folder); !info.exists(); info.setFile(info.path()))
            missing.prepend(info.filePath());
        for (const QString& path : missing) {
            if (!QDir().mkdir(path))
                throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(QDir::toNativeSeparators(path)));
            // Noted only after mkdir succeeded, so removeEmpty() never touches a folder that was
            // there before.
            made_.append(path);
        }
    }
    void removeEmpty()
    {
        // Children go before their parents; rmdir refuses a folder that still holds something, so
        // files in it survive.
        for (auto it = made_.crbegin(); it != made_.crend(); ++it)
            QDir().rmdir(*it);
        made_.clear();
    }

private:
    QStringList made_;
};

} // namespace

QString shippedRecordFile(const QString& userRoot) { return QDir(userRoot).filePath(recordName); }

// The result is 64 hex digits, so it can neither contain the tab that parts the record's fields
// nor equal the "-" of an empty digest.
QByteArray fileDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Gives the whole record or an empty one, never a part: a missing file, a wrong header or a short
// line all count as no record. Files that differ from the package are then judged without its
// help.
ShippedRecord readShippedRecord(const QString& userRoot)
{
    const QString path = shippedRecordFile(userRoot);
    if (!QFileInfo(path).isFile())
        return {};
    ShippedRecord record;
    try {
        LineReader reader(path);
        if (reader.atEnd() || reader.readLine() != recordHeader || reader.atEnd())
            return {};
        record.version = reader.readLine();
        while (!reader.atEnd()) {
            const QString line = reader.readLine();
            if (line.isEmpty())
                continue;
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (fields.size() < 3)
                return {};
            // The path is the last field and is joined again, so a tab inside a name survives the
            // split.
            const QString file = fields.mid(2).join(QLatin1Char('\t'));
            // "-" reads back as an empty digest. It matches no real one, so such a file never
            // passes for an untouched shipped copy.
            const QByteArray digest = fields.at(1) == QLatin1String("-") ? QByteArray() : fields.at(1).toLatin1();
            record.copies.insert(file, {digest, fields.at(0)});
        }
    } catch (const KarventoError&) {
        return {};
    }
    return record;
}

QByteArray shippedRecordBytes(const ShippedRecord& record)
{
    LineWriter writer;
    writer.writeLine(recordHeader);
    writer.writeLine(record.version);
    QStringList paths = record.copies.keys();
    // Sorted so that equal records give equal bytes, which lets stage() leave an unchanged record
    // file alone.
    paths.sort();
    for (const QString& path : paths) {
        const ShippedCopy& copy = record.copies.value(path);
        writer.writeLine(copy.version + QLatin1Char('\t')
                         + (copy.digest.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(copy.digest))
                         + QLatin1Char('\t') + path);
    }
    return writer.bytes();
}

// An empty result means that the version is unknown; the update still runs and the messages use
// wording without a number.
QString installedPackageVersion(const QString& shippedRoot)
{
    const QString path = QDir(shippedRoot).filePath(versionFileName);
    if (!QFileInfo(path).isFile())
        return QString();
    try {
        LineReader reader(path);
        return reader.atEnd() ? QString() : reader.readLine().trimmed();
    } catch (const KarventoError&) {
        return QString();
    }
}

// A file that is unrecorded or no longer there counts as unchanged. One recorded with an empty
// digest counts as changed.
bool changedByUser(const QString& userRoot, const QString& relativePath)
{
    const ShippedRecord record = readShippedRecord(userRoot);
    const auto it = record.copies.constFind(relativePath);
    if (it == record.copies.cend())
        return false;
    const QString path = QDir(userRoot).filePath(relativePath);
    if (!QFileInfo(path).isFile())
        return false;
    try {
        return fileDigest(readCheckedFile(path, maxShippedFileBytes, QStringLiteral("файл программы"))) != it->digest;
    } catch (const KarventoError&) {
        // What cannot be read cannot be shown to be the shipped copy, so it is taken for the
        // user's.
        return true;
    }
}

// Throws only when the user's folder had no draft at the start; any other KarventoError comes back
// as update.failure with the file lists empty. Targets are not replaced before commit(), though
// missing folders are made along the way.
FolderUpdate updateUserFolder(const QString& shippedRoot, const QString& userRoot, const EarlierShippedCheck& earlier)
{
    FolderUpdate update;
    update.installed = true;
    update.folder = QDir::toNativeSeparators(userRoot);
    update.toVersion = installedPackageVersion(shippedRoot);
    const ShippedRecord old = readShippedRecord(userRoot);
    update.fromVersion = old.version;
    // Without templates there is no working set to fall back on.
    update.created = !QFileInfo::exists(QDir(userRoot).filePath(QStringLiteral("draft")));

    MadeFolders folders;
    try {
        folders.make(userRoot);
        const QDir from(shippedRoot);
        const QDir to(userRoot);
        std::vector<Decision> decisions;
        // Empty folders count: a shipped example needs its empty src and res.
        QDirIterator it(shippedRoot, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            const QString path = from.relativeFilePath(entry);
            if (it.fileInfo().isDir()) {
                folders.make(to.filePath(path));
                continue;
            }
            if (path == versionFileName)
                continue;
            Decision d;
            d.path = path;
            if (const auto r = old.copies.constFind(path); r != old.copies.cend())
                d.recorded = *r;
            const QByteArray shipped = readCheckedFile(entry, maxShippedFileBytes, QStringLiteral("файл пакета"));
            d.digest = fileDigest(shipped);
            const QString target = to.filePath(path);
            const QFileInfo info(target);
            // exists() follows links, so a link to nothing looks absent; the isSymLink() test
            // keeps it from being replaced by a new file.
            if (!info.exists() && !info.isSymLink()) {
                // A library file the user removed stays removed; the program's own come back.
                d.action = inLibrary(path) && d.recorded ? Action::Leave : Action::Add;
            } else if (info.isSymLink() || !info.isFile()) {
                // The user's arrangement: nothing is written through or over it.
                d.action = inLibrary(path) ? Action::Leave : Action::KeepChanged;
            } else {
                const QByteArray mine = readCheckedFile(target, maxShippedFileBytes, QStringLiteral("файл программы"));
                const QByteArray digest = fileDigest(mine);
                // The order of these tests matters: a differing library file is left before the
                // record or the Java rule can have it replaced. Elsewhere the record tells an old
                // copy from an edited one: with A recorded and B in the package, a user's file
                // still equal to A is replaced, while one equal to C is kept unless earlier
                // recognises it.
                if (digest == d.digest)
                    d.action = Action::Same;
                else if (inLibrary(path))
                    d.action = Action::Leave;
                else if (inJavaLayer(path) || (d.recorded && d.recorded->digest == digest)
                         || (earlier && earlier(path, mine)))
                    d.action = Action::Replace;
                else
                    d.action = Action::KeepChanged;
            }
            // Only files that will be written keep their bytes in memory until the whole package
            // has been walked.
            if (d.action == Action::Add || d.action == Action::Replace)
                d.bytes = shipped;
            decisions.push_back(std::move(d));
        }
        // The directory walk promises no order; sorting makes the lists and the message the same
        // on every run.
        std::sort(decisions.begin(), decisions.end(),
                  [](const Decision& a, const Decision& b) { return a.path < b.path; });

        // Collected in a pass of its own because a kept file may sort after one due for
        // replacement: an edited examples/beetles/z must also hold back examples/beetles/a.
        // Missing files of such an example are still added.
        QStringList changedExamples;
        for (const Decision& d : decisions)
            if (d.action == Action::KeepChanged && !exampleOf(d.path).isEmpty())
                changedExamples.append(exampleOf(d.path));

        // Built anew from the package's files, so entries for files it no longer ships drop out,
        // while the files themselves stay in the user's folder.
        ShippedRecord record;
        record.version = update.toVersion;
        // Declared inside the try so that a failure destroys it, and with it the staged temporary
        // files, before the handler tries to remove the new folders.
        StagedFileSet staged;
        for (Decision& d : decisions) {
            // The user worked on this example: its files stay as they are together.
            if (d.action == Action::Replace && changedExamples.contains(exampleOf(d.path)))
                d.action = Action::Leave;
            switch (d.action) {
            case Action::Same:
                // The version says when these bytes arrived: a file recorded under 1.0 and still
                // the same in 1.1 keeps 1.0.
                record.copies.insert(d.path, {d.digest, d.recorded && d.recorded->digest == d.digest
                                                            ? d.recorded->version
                                                            : update.toVersion});
                break;
            case Action::Add:
            case Action::Replace:
                folders.make(QFileInfo(to.filePath(d.path)).path());
                staged.stage(to.filePath(d.path), d.bytes);
                // The new digest lets the next update see that the user has not touched this copy.
                record.copies.insert(d.path, {d.digest, update.toVersion});
                (d.action == Action::Add ? update.added : update.replaced).append(d.path);
                break;
            case Action::KeepChanged:
                // Known from now on as the user's, whatever the record knew before.
                record.copies.insert(d.path, d.recorded ? *d.recorded : ShippedCopy{QByteArray(), QString()});
                update.keptChanged.append(d.path);
                break;
            case Action::Leave:
                // For a library file the user removed, carrying the entry over is what keeps it
                // from being added again next time.
                if (d.recorded)
                    record.copies.insert(d.path, *d.recorded);
                // A library file of the user's found without a record: known
                // from now on, so that removing it later is not undone.
                else if (inLibrary(d.path) && QFileInfo::exists(to.filePath(d.path)))
                    record.copies.insert(d.path, {QByteArray(), update.fromVersion});
                break;
            }
        }
        // The record goes in with the files it describes, or not at all.
        staged.stage(shippedRecordFile(userRoot), shippedRecordBytes(record));
        staged.commit();
    } catch (const KarventoError& error) {
        folders.removeEmpty();
        // A failed first copy leaves nothing to work with, so the caller must hear of it;
        // otherwise the program goes on with the earlier files.
        if (update.created)
            throw;
        update.failure = error.message();
        // The lists were filled while staging, before it was known whether the set would go in.
        update.added.clear();
        update.replaced.clear();
        update.keptChanged.clear();
    }
    return update;
}

QString folderUpdateMessage(const FolderUpdate& update)
{
    if (!update.installed)
        return QString();
    // The failure text is a sentence with its own full stop, so none is added after it.
    if (!update.failure.isEmpty())
        return QStringLiteral("Файлы программы не обновлены до версии %1: %2 Работают прежние файлы.")
            .arg(update.toVersion.isEmpty() ? QStringLiteral("пакета") : update.toVersion, update.failure);
    if (update.created)
        return QStringLiteral("Файлы %1 скопированы в папку «%2».").arg(named(update.toVersion), update.folder);
    // Kept files alone are mentioned only when the version differs. Going from 1.0 to 1.1 reports
    // them; the next start finds 1.1 recorded and stays silent.
    const bool newVersion = update.fromVersion != update.toVersion;
    if (!update.changedSomething() && !(newVersion && !update.keptChanged.isEmpty()))
        return QString();
    QStringList parts;
    if (!update.replaced.isEmpty())
        parts.append(QStringLiteral("обновлены файлы программы: %1").arg(listed(update.replaced)));
    if (!update.added.isEmpty())
        parts.append(QStringLiteral("добавлены: %1").arg(listed(update.added)));
    if (!update.keptChanged.isEmpty())
        parts.append(QStringLiteral("ваши изменённые файлы оставлены как есть: %1").arg(listed(update.keptChanged)));
    return QStringLiteral("%1: %2.").arg(named(update.toVersion), parts.join(QStringLiteral("; ")));
}

namespace {
// The same folder for the window and the command line, whatever the
// application's name: the generic data location, not the per-application one.
QString userDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("karvento"));
}
} // namespace

// KARVENTO_HOME comes first and is used as given, without an update. Next comes the executable's
// own folder, unless the program is installed; only then is the user's data folder brought up to
// date.
ProgramStart startProgramFolder(const QString& executableDir, const EarlierShippedCheck& earlier)
{
    const QString home = qEnvironmentVariable("KARVENTO_HOME");
    if (!home.isEmpty())
        return {ProgramFolder(home), {}};
    const QString shipped = QDir::cleanPath(QDir(executableDir).filePath(QStringLiteral("../share/karvento")));
    // Templates beside the executable win: such a program works in its own folder even when
    // ../share/karvento exists too.
    const bool installed = !QFileInfo::exists(QDir(executableDir).filePath(QStringLiteral("draft")))
        && QFileInfo::exists(QDir(shipped).filePath(QStringLiteral("draft")));
    if (!installed)
        return {ProgramFolder(executableDir), {}};
    ProgramStart start{ProgramFolder(userDataFolder()), {}};
    // When the first copy fails, the exception leaves from here and ensureFolders() does not run.
    start.update = updateUserFolder(shipped, start.folder.root(), earlier);
    start.folder.ensureFolders();
    return start;
}

} // namespace karvento
