// "Запуск" > "Просмотр" and "Собрать для телефона": convert, build the phone's
// JAR and JAD, and open the game in a window or show where the files are.
#pragma once

#include <QString>

class QWidget;

namespace karvento {

class Project;
class ProgramFolder;
struct ProjectSettings;
struct PhoneBuild;

void runGamePreview(QWidget* parent, Project& project, const ProgramFolder& folder, const ProjectSettings& settings);

// Builds the phone game and returns what was written.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings);

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

} // namespace karvento
