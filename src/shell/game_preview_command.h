// "Запуск" > "Просмотр": convert, compile, and open the game in a window.
#pragma once

class QWidget;

namespace karvento {

class Project;
class ProgramFolder;

void runGamePreview(QWidget* parent, Project& project, const ProgramFolder& folder);

} // namespace karvento
