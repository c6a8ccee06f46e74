// Compiling a converted game with the JDK for our desktop MIDP layer, and
// what the preview window (PreviewHost) is told: its JVM compiles what
// changed since the last preview and plays the classes.
#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

class ProgramFolder;

// The JDK tool of that name (javac, java): JAVA_HOME/bin, then PATH, then the
// JDKs Debian installs under /usr/lib/jvm. Empty when none is found.
QString findJavaTool(const QString& name);

// "-Duser.home=<the program's home>" for every JVM the program starts: a JVM
// takes user.home from the user database, not from HOME, so without it a
// program (or a test) run with a home of its own would still have Java
// write its preferences and caches into the account's.
QString jvmHomeOption();

// What both compilers start from: the named sources of projectDir/src (bare
// names, as GameFiles::sources holds them; none, or one that is not a file
// there, raises KarventoError) and projectDir/classes, emptied for their
// output (a linked folder is refused, since emptying it would delete what it
// points at). Nothing else of src is compiled: a file left there or planted
// by someone else never reaches the game.
struct CompileInput {
    QStringList sources; // paths
    QString classes;
};
CompileInput prepareCompile(const QString& projectDir, const QStringList& sources);

// Compiles the named sources of projectDir/src against our MIDP layer into
// projectDir/classes. No JDK, or a compile error, raises KarventoError with
// the compiler's first errors.
QString compileGame(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources);

// The java of the JDK that javac belongs to: the preview compiles in its JVM,
// which a runtime without the compiler cannot. No JDK raises KarventoError.
QString previewJava();

// The options of one preview for the kept preview JVM (PreviewHost): the
// project, its preview folder (where only what changed since the last
// preview is compiled), the named sources and the screen size. The sources
// are checked here too, and a linked preview folder is refused: the window
// deletes what it finds in there that it did not compile.
QStringList previewOptions(const QString& projectDir, const QStringList& sources, int width, int height);

// What the user reads when the preview window could not open: the missing
// window toolkit or display named with its cure, other errors as they came.
QString previewFailureMessage(const QString& javaError);

// The MIDP layer and the runner, laid out by the build in the program folder.
QString midpJar(const ProgramFolder& folder);

} // namespace karvento
