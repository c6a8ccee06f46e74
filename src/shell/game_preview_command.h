// "Запуск" > "Просмотр": convert, compile, and open the game in a window.
#pragma once

class Project;
class ProgramFolder;
class QWidget;

void runGamePreview(QWidget* parent, Project& project, const ProgramFolder& folder);
