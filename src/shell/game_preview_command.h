// "Запуск" > "Просмотр" and "Собрать для телефона": convert, then play the
// game in a window, or build the phone's JAR and JAD and show where they are.
#pragma once

#include <QString>

class QWidget;

namespace karvento {

class BuildControl;

class Project;
class ProgramFolder;
struct ProjectSettings;
struct PhoneBuild;

// Converts and opens the game in the preview window, once its first frame is
// there; a window still open from before is closed. The window belongs to
// parent and closes with it.
void runGamePreview(QWidget* parent, Project& project, const ProgramFolder& folder, const ProjectSettings& settings);

// Builds the phone game and returns what was written.
// Runs on a build thread: no widget is touched. control, when given, hears the
// stages and can stop the build.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const BuildControl* control = nullptr);

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

} // namespace karvento
