// The project file project.prg: writing it ("Новый", "Сохранить",
// "Сохранить как ...") and reading it back ("Открыть").
#pragma once

#include "model/program_folder.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

namespace karvento {

// The file's bytes: CR LF lines in Windows-1251. A text that the code page
// cannot hold or that contains a line break raises KarventoError, since it
// would not read back as written.
QByteArray projectFileBytes(const Project& project, const QString& headerWord); // "proekt" or "fdgdf"
// Writes through a temporary file, so a failed write keeps the previous file.
void writeProject(const Project& project, const QString& path, const QString& headerWord);

// Reads path into project (which the caller has cleared): sets projectDir to the
// file's folder, every level, re-imports every type through importObject, rebuilds
// object lists, restores objectCounter, currentLevel = 1. On any error throws
// KarventoError and leaves project exactly as it was before the call.
void readProject(Project& project, const ProgramFolder& folder, const QString& path);

// "Новый" after the dialog: projectDir = folder of chosenFile, creates
// objects/res/src, writes project.prg with "proekt". The name typed in the
// dialog only picks the folder. On failure projectDir keeps its value.
void createNewProject(Project& project, const QString& chosenFile);

// The project file of a project folder: projectDir + "/project.prg".
QString projectFilePath(const QString& projectDir);
// True when "Новый" with chosenFile would overwrite an existing project.prg
// that the user did not pick in the dialog (typed another name in its folder).
bool newProjectReplacesOtherFile(const QString& chosenFile);
// "Сохранить": project.prg of projectDir, header "fdgdf".
void saveProject(const Project& project);
// "Сохранить как ...": the chosen file, header "fdgdf"; projectDir is not changed.
void saveProjectAs(const Project& project, const QString& file);

// Start folders and filter of the project dialogs.
QString newProjectDialogFolder(const ProgramFolder& folder);  // проект
QString openProjectDialogFolder(const ProgramFolder& folder); // проект
QString saveAsDialogFolder(const ProgramFolder& folder);      // src
QString projectFileFilter();                                  // "файл проекта (*.prg)"
inline const char* const projectFileSuffix = "prg";

} // namespace karvento
