/*
 * Keeps the tables, the settings, the remembered saved state, the recovery files and the recent
 * list in step with one another. The static open and create fill a separate session, which
 * takeOver then moves into the one the editors hold. Once memory and disk agree, the state is
 * remembered first and the recovery files are removed after it; hasUnsavedChanges, and
 * writeRecoveryNow through it, compare against that remembered state.
 */
#include "persistence/project_session.h"

#include "files/project_folder.h"
#include "model/errors.h"
#include "persistence/project_open_save.h"
#include "persistence/recent_projects.h"
#include "persistence/recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace karvento {

QString userSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("karvento/karvento.ini"));
}

ProjectSession::ProjectSession(SessionPlaces places)
    : places_(std::move(places))
    , project_(std::make_unique<Project>())
{
}

ProjectSession::ProjectSession(ProjectSession&&) noexcept = default;
ProjectSession::~ProjectSession() = default;

bool ProjectSession::offersRecovery(const QString& file)
{
    const QFileInfo info(file);
    return info.isFile() && hasRecovery(QDir::toNativeSeparators(info.absolutePath()));
}

ProjectSession ProjectSession::open(const SessionPlaces& places, const QString& file, bool restore)
{
    const QFileInfo info(file);
    // The project file must exist even for a restore, which is also what offersRecovery requires.
    if (!info.isFile())
        throw KarventoError(QStringLiteral("Файл проекта «%1» не найден.").arg(file));
    const QString dir = QDir::toNativeSeparators(info.absolutePath());
    ProjectSession opened(places);
    opened.settings_ = restore ? readRecoverySettings(dir) : readProjectSettings(dir);
    // The recovery file lies in the project's own folder, so projectDir comes out the same either
    // way.
    readProject(opened.project(), places.folder, restore ? recoveryFilePath(dir) : info.absoluteFilePath());
    if (restore) {
        // A restored project counts as unsaved and its recovery files stay, so they can be offered
        // again until save() or dropRecovery() removes them.
        opened.saved_.rememberAsUnsaved();
    } else {
        opened.saved_.remember(opened.project(), opened.settings_);
        // A plain open discards the recovery copy, so the caller has to ask offersRecovery
        // beforehand.
        removeRecovery(dir);
    }
    // The project file goes on the list, also when the recovery copy was read.
    opened.rememberRecent(info.absoluteFilePath());
    return opened;
}

ProjectSession ProjectSession::create(const SessionPlaces& places, const QString& chosenFile)
{
    ProjectSession created(places);
    const NewProjectPlace place = newProjectPlace(places.folder, chosenFile);
    createNewProject(created.project(), place.projectFile);
    // createNewProject sets projectDir as its last step, so the folder can be asked for only now.
    const QString dir = created.projectDir();
    // A new project starts from the defaults, never from the previous project.
    created.settings_ = defaultProjectSettings(dir);
    created.settings_.gameName = place.gameName;
    created.settings_.gameShell = true;
    created.settings_.untouchableMs = untouchableForNewProjects;
    // The score shows from the start, white at the top right: the game draws
    // it with a dark edge, so it reads over any level.
    created.settings_.layout.score = {true, created.settings_.screen.width - 40, 2, qRgb(0xFF, 0xFF, 0xFF)};
    writeProjectSettings(dir, created.settings_);
    // A reused folder may still hold the former project's recovery copy, which would then be
    // offered for the new one.
    removeRecovery(dir);
    created.saved_.remember(created.project(), created.settings_);
    created.rememberRecent(ProjectFolder(dir).projectFile());
    return created;
}

void ProjectSession::takeOver(ProjectSession&& other)
{
    // Moved into the Project object the editors hold, never a new one.
    *project_ = std::move(*other.project_);
    // places_ is not taken: this session keeps its own folder and settings file.
    settings_ = std::move(other.settings_);
    saved_ = std::move(other.saved_);
    currentLevel_ = other.currentLevel_;
    // open and create leave this false, so consent given for the previous project ends here.
    foreignCodeAccepted_ = other.foreignCodeAccepted_;
}

QString ProjectSession::name() const
{
    return QDir(QDir::cleanPath(projectDir())).dirName();
}

bool ProjectSession::hasUnsavedChanges() const
{
    return saved_.hasUnsavedChanges(*project_, settings_);
}

void ProjectSession::save()
{
    // Both files are written before the state is remembered and the recovery removed: if a write
    // throws, the project still counts as unsaved and its recovery copy remains.
    saveProject(*project_);
    writeProjectSettings(projectDir(), settings_);
    saved_.remember(*project_, settings_);
    removeRecovery(projectDir());
    rememberRecent(ProjectFolder(projectDir()).projectFile());
}

void ProjectSession::saveAs(const QString& file) const
{
    saveProjectAs(*project_, file);
    const QString copyDir = QFileInfo(file).absolutePath();
    // Compared as QDir, since projectDir has native separators and copyDir does not. A copy within
    // the project's folder must not overwrite its project.ini with unsaved settings.
    if (QDir(copyDir) != QDir(projectDir()))
        writeProjectSettings(copyDir, settings_);
}

void ProjectSession::dropRecovery()
{
    removeRecovery(projectDir());
}

QString ProjectSession::writeRecoveryNow()
{
    if (!isOpen() || !hasUnsavedChanges())
        return QString();
    writeRecovery(*project_, settings_);
    return recoveryFilePath(projectDir());
}

namespace {
// QSettings opens its file with a blocking, uncapped read: a FIFO, a device or
// a flood in the user's settings would hang the start. Such a file keeps no
// recent list, and is left alone.
bool usableSettingsFile(const QString& path)
{
    const QFileInfo info(path);
    // A missing file is usable: QSettings creates it on the first write.
    return !info.exists() || (info.isFile() && info.size() <= maxRecentSettingsBytes);
}
} // namespace

QStringList ProjectSession::recentProjects() const
{
    if (!usableSettingsFile(places_.userSettingsFile))
        return {};
    const QSettings settings(places_.userSettingsFile, QSettings::IniFormat);
    return readRecentProjects(settings);
}

void ProjectSession::rememberRecent(const QString& file) const
{
    // Skipped without an error, so an unusable settings file does not stop a project from opening
    // or saving.
    if (!usableSettingsFile(places_.userSettingsFile))
        return;
    QSettings settings(places_.userSettingsFile, QSettings::IniFormat);
    writeRecentProjects(settings, withRecentProject(readRecentProjects(settings), file));
}

} // namespace karvento
