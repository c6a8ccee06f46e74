// "Запуск" > "Просмотр" and "Собрать для телефона": convert, then play the
// game in a window, or build the phone's JAR and JAD and show where they are.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace karvento {

class Project;
class ProgramFolder;
struct ProjectSettings;
struct PhoneBuild;

// Converts and opens the game in the preview window, once its first frame is
// there; a window still open from before is closed. The window belongs to
// parent and closes with it. The game is the converted set, plus the sources
// of src the user consented to (bare names, see foreignSourceFiles).
void runGamePreview(QWidget* parent, Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                    const QStringList& consentedSources = {});

// Builds the phone game from the same set and returns what was written.
PhoneBuild buildForPhone(const Project& project, const ProgramFolder& folder, const ProjectSettings& settings,
                         const QStringList& consentedSources = {});

// The text of the box shown after "Собрать для телефона".
QString phoneBuildReport(const PhoneBuild& build);

} // namespace karvento
