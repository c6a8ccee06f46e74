// "Запуск" > "Просмотр" and "Собрать для телефона": convert, then play the
// game in a window, or build the phone's JAR and JAD and show where they are.
#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QProcess;
class QThread;

namespace karvento {

class BuildControl;

class Project;
class ProgramFolder;
struct ProjectSettings;
struct PhoneBuild;

// Closes the preview windows that parent owns (a new preview replaces them).
void closeRunningPreviews(QObject* parent);

// Runs on a build thread: converts and opens the game in the preview window,
// once its first frame is there, and returns the running process with no
// parent, already handed to the thread home (the window's), which takes it
// as a child. The game is the converted set, plus the sources of src the
// user consented to (bare names, see foreignSourceFiles). Errors raise
// KarventoError with the places they point at.
QProcess* startGamePreview(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                           const QStringList& consentedSources, const BuildControl* control, QThread* home);

// Builds the phone game from the same set and returns what was written.
// Runs on a build thread: no widget is touched. control, when given, hears the
// stages and can stop the build.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const QStringList& consentedSources = {}, const BuildControl* control = nullptr);

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

} // namespace karvento
