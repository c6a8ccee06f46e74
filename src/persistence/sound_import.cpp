/*
 * Lists a folder's sound files and brings new ones into a project in the form a phone can play. An
 * import settles the final name, reads the source under a size cap, has phoneSound convert the
 * bytes and writes the result atomically. The asking variant runs that same import into a
 * temporary project first, so the comparison and the question come before the real project is
 * touched.
 */
#include "persistence/sound_import.h"

#include "files/capped_read.h"
#include "files/line_file.h"
#include "files/project_folder.h"
#include "files/safe_save.h"
#include "formats/sound_format.h"
#include "model/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace karvento {

QStringList soundFilesIn(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (isSoundFileName(name))
            names.append(name);
    return names;
}

QString importSound(const QString& projectDir, const QString& path)
{
    const QFileInfo info(path);
    const QString shown = info.fileName();
    // Refuses MP3, OGG and the like by name before anything is read.
    const SoundKind kind = soundKindOf(shown);
    // The suffix follows the detected kind, not the source's spelling: "beep.midi" becomes
    // "beep.mid" and "beep.flac" becomes "beep.wav". The check below therefore judges the name
    // that will be stored.
    const QString name = info.completeBaseName() + (kind == SoundKind::Midi ? QStringLiteral(".mid")
                                                                              : QStringLiteral(".wav"));
    if (!isSoundFileName(name))
        throw KarventoError(QStringLiteral("Имя звука «%1» не годится для игры: переименуйте файл так, чтобы в имени были "
                                           "только латинские буквы, цифры, «_» и «-» (не больше 36 знаков).")
                                .arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Не удалось открыть звук «%1».").arg(path));
    const QByteArray bytes = readAtMost(file, maxSoundFileBytes);
    if (file.error() != QFileDevice::NoError)
        throw KarventoError(QStringLiteral("Не удалось прочитать звук «%1».").arg(path));
    // A file of exactly 4 MB passes; this check relies on readAtMost returning more than the limit
    // for a longer one.
    if (bytes.size() > maxSoundFileBytes)
        throw KarventoError(QStringLiteral("Звук «%1» больше %2 МБ: для телефона нужен звук в несколько килобайт.")
                                .arg(shown)
                                .arg(maxSoundFileBytes / (1024 * 1024)));
    // Conversion comes before the folder is made, so a sound that is refused leaves no empty
    // folder behind.
    const QByteArray kept = phoneSound(bytes, shown);
    const QString folder = ProjectFolder(projectDir).sounds();
    if (!QDir().mkpath(folder))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(folder));
    writeFileAtomically(QDir(folder).filePath(name), kept);
    return name;
}

QString importSoundAsking(const QString& projectDir, const QString& path,
                          const std::function<bool(const QString& name)>& replace)
{
    // The sound is made as the import makes it, apart, and compared with the
    // project's copy of that name before anything of the project changes.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(QStringLiteral("Звук «%1» не загружен: нет места для временного файла.").arg(path));
    const QString name = importSound(scratch.path(), path);
    const QByteArray made = readCheckedFile(QDir(ProjectFolder(scratch.path()).sounds()).filePath(name),
                                            maxSoundFileBytes, QStringLiteral("звук"));
    const QString folder = ProjectFolder(projectDir).sounds();
    const QString target = QDir(folder).filePath(name);
    // exists() follows links and is false for a broken one, so isSymLink() is needed to notice
    // that the name is taken.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        QByteArray kept;
        try {
            kept = readCheckedFile(target, maxSoundFileBytes, QStringLiteral("звук"));
        } catch (const KarventoError&) {
            // Unreadable, it is different all the same.
        }
        // After a failed read kept is still empty, so it differs from the made sound and the
        // question is asked. Equal bytes skip the question and are simply written again.
        if (kept != made && !replace(name))
            return QString();
    }
    if (!QDir().mkpath(folder))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(folder));
    writeFileAtomically(target, made);
    return name;
}

QString soundImportFilter() { return soundFileFormat().nameFilter; }

} // namespace karvento
