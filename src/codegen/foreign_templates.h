// The game templates a project keeps in src are compiled as they stand, so a
// project from elsewhere can carry any Java in them. A copy this program would
// write, or one any Karvento shipped, is ours; anything else is named before
// the game is compiled and run.
#pragma once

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

} // namespace karvento
