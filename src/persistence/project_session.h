// ProjectSession: the open project's one owner. It holds the tables, the
// project's settings (the screen size among them), the folder, whether
// anything is unsaved, the level the editors show, the consent to run code
// from elsewhere, and it keeps the recovery file and the recent list.
//
// Opening and creating build a whole new session first; the caller takes it
// over only when everything succeeded, so a refused file never touches the
// project on screen.
#pragma once

#include "files/program_folder.h"
#include "formats/project_settings.h"
#include "model/project.h"
#include "persistence/unsaved_changes.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace karvento {

// Where a session keeps what outlives it: the program folder and the user's
// settings file that holds the recent list.
struct SessionPlaces {
    ProgramFolder folder;
    QString userSettingsFile;
};

// The user's own settings file (the recent list), apart from any project.
QString userSettingsFile();

class ProjectSession {
public:
    // No project open yet.
    explicit ProjectSession(SessionPlaces places);
    ProjectSession(ProjectSession&&) noexcept;
    ProjectSession& operator=(ProjectSession&&) = delete;
    ~ProjectSession();

    // "Открыть": the file, or its recovery copy when restore, read into a new
    // session. Any failure raises KarventoError and changes nothing.
    static ProjectSession open(const SessionPlaces& places, const QString& file, bool restore);
    // "Новый": the project's folder (newProjectPlace: the folder of
    // chosenFile, or a new one named as typed) gets objects, res, src,
    // project.prg and project.ini with the defaults and the typed name as the
    // game's. Failure raises KarventoError.
    static ProjectSession create(const SessionPlaces& places, const QString& chosenFile);
    // True when opening file would offer its recovery copy.
    static bool offersRecovery(const QString& file);

    // The tables of other become this session's, in the same Project object
    // (the editors keep their reference to it); the rest of other's state too.
    void takeOver(ProjectSession&& other);

    Project& project() { return *project_; }
    const Project& project() const { return *project_; }
    const SessionPlaces& places() const { return places_; }
    const ProgramFolder& folder() const { return places_.folder; }

    bool isOpen() const { return !project_->projectDir.isEmpty(); }
    QString projectDir() const { return project_->projectDir; }
    // The folder's name, as the title and the questions show it.
    QString name() const;

    const ProjectSettings& settings() const { return settings_; }
    void setSettings(const ProjectSettings& settings) { settings_ = settings; }
    ScreenSize screenSize() const { return settings_.screen; }
    void setScreenSize(const ScreenSize& screen) { settings_.screen = screen; }

    // The level the editors show, chosen in the script editor.
    int currentLevel() const { return currentLevel_; }
    void setCurrentLevel(int level) { currentLevel_ = level; }

    // Saving now would write something other than what was last opened or saved.
    bool hasUnsavedChanges() const;
    // "Сохранить": project.prg and project.ini; the recovery file goes and the
    // project heads the recent list.
    void save();
    // "Сохранить как ...": a copy in file (with the settings, unless it lands
    // in the project's own folder); the open project stays where it is.
    void saveAs(const QString& file) const;
    // The user let the unsaved changes go: nothing is offered back later.
    void dropRecovery();
    // Writes the recovery file when there is something unsaved; returns its
    // path, or an empty string when nothing was written.
    QString writeRecoveryNow();

    // Said yes to the foreign code of this project since it was opened.
    bool foreignCodeAccepted() const { return foreignCodeAccepted_; }
    void acceptForeignCode() { foreignCodeAccepted_ = true; }

    // The list under "Последние проекты", newest first.
    QStringList recentProjects() const;

private:
    void rememberRecent(const QString& file) const;

    SessionPlaces places_;
    std::unique_ptr<Project> project_;
    ProjectSettings settings_;
    SavedProjectState saved_;
    int currentLevel_ = 1;
    bool foreignCodeAccepted_ = false;
};

} // namespace karvento
