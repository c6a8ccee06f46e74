// Compiling a converted game with the JDK for our desktop MIDP layer, and
// starting the phone build's JAR in the preview window.
#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

class ProgramFolder;

// The JDK tool of that name (javac, java): JAVA_HOME/bin, then PATH, then the
// JDKs Debian installs under /usr/lib/jvm. Empty when none is found.
QString findJavaTool(const QString& name);

// What both compilers start from: the game's sources in projectDir/src (none
// raises KarventoError) and projectDir/classes, emptied for their output (a
// linked folder is refused, since emptying it would delete what it points at).
struct CompileInput {
    QStringList sources;
    QString classes;
};
CompileInput prepareCompile(const QString& projectDir);

// Compiles projectDir/src/*.java against our MIDP layer into projectDir/classes.
// No JDK, or a compile error, raises KarventoError with the compiler's first errors.
QString compileGame(const QString& projectDir, const ProgramFolder& folder);

// The java command line that plays the game's JAR (phone_build.h) in a
// desktop window: the very classes that go on the phone.
QStringList previewArguments(const QString& jar, const ProgramFolder& folder, int width, int height);

// The MIDP layer and the runner, laid out by the build in the program folder.
QString midpJar(const ProgramFolder& folder);

} // namespace karvento
