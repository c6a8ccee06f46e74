// The way from a project to a playing game, shared by the window and the
// command line: the check for code from elsewhere, the conversion with the
// project's settings, the preview and the phone build, and the message of a
// build that failed to compile. Runs on a build thread: no widget is touched.
#pragma once

#include "game_build/pc_jar.h"
#include "game_build/phone_build.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace karvento {

class BuildControl;
class PreviewHost;
class Project;
class ProgramFolder;
struct ProjectSettings;

// Code the editors never write, which the game would run: event rows typed
// by hand, kept template copies that match no shipped version, sources in
// src that the conversion does not make. list names each, empty when none.
struct ForeignCodeFound {
    QString list;
    QStringList sources; // bare names in src, compiled only with consent
    bool found() const { return !list.isEmpty(); }
};
ForeignCodeFound findForeignCode(const Project& project, const ProgramFolder& folder);

// The message of a build that failed to compile: the places in the event
// sheets the compiler's text points at, the text, and the conversion's notices
// (an older kept template may be why).
QString failedBuildMessage(const Project& project, const ProgramFolder& folder, const QString& compilerMessage,
                           const QStringList& notices = {});

// How a build runs, apart from what it builds.
struct GameBuildOptions {
    // Sources of src the user consented to (ForeignCodeFound::sources).
    QStringList consentedSources;
    // Hears the stages and can stop the build. A build stopped at any stage
    // leaves src and res as they were and raises BuildControl's message.
    const BuildControl* control = nullptr;
    PhoneBuildOptions phone;
    // The conversion's notices, as soon as it is done; a failure's message
    // then leaves them out.
    std::function<void(const QStringList& notices)> onNotices;
};

// Converts and shows the game from its start in the preview window that host
// keeps, returning once its first frame is there. The window is the host's
// JVM's: the host serialises its requests.
void startGamePreview(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                      PreviewHost& host, const GameBuildOptions& options = {});

// Converts and builds the phone's JAR and JAD in bin.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const GameBuildOptions& options = {});

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

// The phone build, then its copy for a computer, bin/<name>-pc.jar, with the
// game's screen size.
PcBuild buildForPc(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                   const GameBuildOptions& options = {});

// The text of the box shown after "Собрать для компьютера".
QString pcBuildReport(const PcBuild& build);

} // namespace karvento
