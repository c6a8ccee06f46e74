// "Запуск" > "Просмотр" and "Собрать для телефона": convert, then play the
// game in a window, or build the phone's JAR and JAD and show where they are.
#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

class BuildControl;
class PreviewHost;

class Project;
class ProgramFolder;
struct ProjectSettings;
struct PhoneBuild;

// Runs on a build thread: converts and shows the game from its start in the
// preview window that host keeps, returning once its first frame is there.
// The window's thread is not touched: the window is the host's JVM's, and
// the host serialises its requests. The game is the converted set, plus the
// sources of src the user consented to (bare names, see foreignSourceFiles).
// Errors raise KarventoError with the places they point at.
void startGamePreview(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                      const QStringList& consentedSources, const BuildControl* control, PreviewHost& host);

// Builds the phone game from the same set and returns what was written.
// Runs on a build thread: no widget is touched. control, when given, hears the
// stages and can stop the build.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const QStringList& consentedSources = {}, const BuildControl* control = nullptr);

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

} // namespace karvento
