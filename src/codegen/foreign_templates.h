// The game templates a project keeps in src are compiled as they stand, so a
// project from elsewhere can carry any Java in them. A copy this program would
// write, or one any Karvento shipped, is ours; anything else is named before
// the game is compiled and run.
#pragma once

#include <QByteArray>
#include <QStringList>

namespace karvento {

class ProgramFolder;

// The kept templates of projectDir/src ("src/qorn.java", "src/MyGameCanvas.java")
// that match neither the program folder's own copy nor any shipped version.
// A copy that cannot be read counts as foreign: nothing vouches for it.
QStringList foreignTemplateCopies(const QString& projectDir, const ProgramFolder& folder);

// The .java files of projectDir/src that no conversion writes, by bare name
// ("Evil.java"): the game's own are Etap<K>.java and Etap<K>data.java for
// every level a project can have, HudLayout.java and the kept templates. They
// are compiled only when the user says yes to foreign code.
QStringList foreignSourceFiles(const QString& projectDir);

// relativePath ("draft/qorn.java") in a user's program folder holds bytes a
// Karvento shipped of a kept template: an unedited copy that an update of the
// folder may replace (files/user_folder_update.h).
bool isUneditedShippedTemplate(const QString& relativePath, const QByteArray& bytes);

// One sentence for each template of the program folder's draft that the user
// changed and a conversion of projectDir used: draftNames are the templates it
// read ("Etap0.java", "GameShell.java"); a kept template counts when the
// project's copy is the program folder's. A template is changed when the
// record of the package's copies (files/user_folder_update.h) says the user
// changed it, a kept template only when it also matches no version any
// Karvento shipped. Such a template is the user's: updates keep it.
QStringList changedProgramTemplateNotices(const QString& projectDir, const ProgramFolder& folder,
                                          const QStringList& draftNames);

} // namespace karvento
