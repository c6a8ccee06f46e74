// ProjectDocument: the open project as the window's pieces see it, one per
// open project. It owns the session (the tables and settings), the undo stack,
// the level the editors show, whether anything is unsaved, the clipboard of
// placements and the running build. The level bar, the level list, the
// editors and the docks observe it; none of them is told by the window.
//
// Another project replaces this one only while no build runs: the build's
// results belong to the project that started it (runForThisProject).
#pragma once

#include "document/running_build.h"
#include "levels/placement_clipboard.h"
#include "persistence/project_session.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QUndoStack;

namespace karvento {

class ProjectDocument : public QObject {
    Q_OBJECT
public:
    explicit ProjectDocument(SessionPlaces places, QObject* parent = nullptr);
    ~ProjectDocument() override;

    ProjectSession& session() { return session_; }
    const ProjectSession& session() const { return session_; }
    // The same object for the document's whole life: the editors keep it.
    Project& project() { return session_.project(); }
    const Project& project() const { return session_.project(); }
    const ProgramFolder& folder() const { return session_.folder(); }
    bool isOpen() const { return session_.isOpen(); }
    const ProjectSettings& settings() const { return session_.settings(); }

    // Every undoable change of the project ("Правка" > "Отменить").
    QUndoStack* undoStack() const { return undo_; }
    RunningBuild& build() { return *build_; }
    const RunningBuild& build() const { return *build_; }
    // Copied placements; they belong to this project and go with it.
    PlacementClipboard& clipboard() { return clipboard_; }

    // The level the editors show.
    int currentLevel() const { return session_.currentLevel(); }
    void setCurrentLevel(int level);

    // Settings as chosen (not an undo step by itself: game_settings/settings_undo.h).
    void setSettings(const ProjectSettings& settings);

    // Unsaved: the undo stack is away from where it was saved, or the tables
    // were changed outside it (recheckModified).
    bool isModified() const { return modified_; }
    // After a change that is no undo step: compares with what was saved.
    void recheckModified();

    // The session of a project just opened or created replaces the open one.
    // Refused with KarventoError while a build runs.
    void adopt(ProjectSession&& next);
    void open(const QString& file, bool restore);
    void create(const QString& chosenFile);
    // "Сохранить": the undo stack's clean point moves here.
    void save();
    void saveAs(const QString& file) const { session_.saveAs(file); }
    QString writeRecoveryNow() { return session_.writeRecoveryNow(); }
    void dropRecovery() { session_.dropRecovery(); }

    // Wraps a build's result so that it runs only while this document still
    // holds the project the build started from.
    template <typename... Args>
    std::function<void(Args...)> forThisProject(std::function<void(Args...)> result) const
    {
        const QPointer<const ProjectDocument> self(this);
        const quint64 generation = generation_;
        return [self, generation, result = std::move(result)](Args... args) {
            if (self && self->generation_ == generation && result)
                result(args...);
        };
    }

signals:
    // Another project (or none) is now the document's: every view starts over.
    void projectReplaced();
    void currentLevelChanged(int level);
    void settingsChanged();
    void modifiedChanged(bool modified);
    void saved();

private:
    void setModified(bool modified);

    ProjectSession session_;
    QUndoStack* undo_ = nullptr;
    RunningBuild* build_ = nullptr;
    PlacementClipboard clipboard_;
    bool modified_ = false;
    // Grows with every project adopted: a build remembers the one it started from.
    quint64 generation_ = 0;
};

} // namespace karvento
