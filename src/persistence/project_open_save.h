// The project commands of the "Файл" menu without their dialogs: "Новый",
// "Открыть", "Сохранить" and "Сохранить как ...", over the project file format
// (formats/project_format.h) and the object import.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"

#include <QString>

namespace karvento {

// "Открыть": reads path into project (which the caller has cleared): sets
// projectDir to the file's folder, every level, re-imports every type through
// importObject, rebuilds object lists, restores objectCounter, currentLevel = 1.
// On any error throws KarventoError and leaves project exactly as it was before the call.
void readProject(Project& project, const ProgramFolder& folder, const QString& path);

// "Новый" after the dialog: projectDir = folder of chosenFile, creates
// objects/res/src, writes project.prg with newProjectHeader (the file is
// always project.prg). On failure projectDir keeps its value.
void createNewProject(Project& project, const QString& chosenFile);

// Where "Новый" puts the project the user named in the dialog, and the game's
// name. The name typed (the chosen file's name without ".prg") names the game
// and a new folder for it beside the chosen place, so that projects never
// pile up in one folder; only a folder made for it (empty, and in проект or
// named as the game) takes the project itself. "project" (picking an
// existing project.prg) types no name: the game takes its folder's name.
struct NewProjectPlace {
    QString projectFile; // …/project.prg
    QString gameName;
};
NewProjectPlace newProjectPlace(const ProgramFolder& folder, const QString& chosenFile);

// True when "Новый" with chosenFile would overwrite an existing project.prg
// that the user did not pick in the dialog (typed another name in its folder).
bool newProjectReplacesOtherFile(const ProgramFolder& folder, const QString& chosenFile);
// "Сохранить": project.prg of projectDir, header savedProjectHeader.
void saveProject(const Project& project);
// "Сохранить как ...": the chosen file, header savedProjectHeader; projectDir is not changed.
void saveProjectAs(const Project& project, const QString& file);

// Start folders of the project dialogs.
QString newProjectDialogFolder(const ProgramFolder& folder);  // проект
QString openProjectDialogFolder(const ProgramFolder& folder); // проект
QString saveAsDialogFolder(const ProgramFolder& folder);      // src

} // namespace karvento
