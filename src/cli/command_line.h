// The command line: "karvento convert PROJECT_FILE", "karvento build
// PROJECT_FILE", "--help" and "--version"; and the decision, made before any
// QApplication exists, whether the arguments ask for the window instead.
// Runs without a window or a display; no QApplication is created.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace karvento {

// What the arguments after the program name ask for.
struct StartRequest {
    enum Kind {
        Window,      // no arguments, or only Qt's own window options
        ProjectFile, // one argument naming a project file: the window opens it
        CommandLine, // a command or an option of ours, or anything unknown (usage, exit 2)
    } kind = Window;
    QString projectFile;
};
StartRequest classifyArguments(const QStringList& arguments);

// true when argv asks for the command line; main() then calls runCommandLine.
bool isCommandLineRequest(int argc, char** argv);
int runCommandLine(int argc, char** argv); // exit code; prints files written to stdout, errors (Russian) to stderr

// Exit codes of the command line.
namespace exitcode {
constexpr int ok = 0;
constexpr int failed = 1; // the project could not be opened, converted or compiled
constexpr int usage = 2;  // the command line itself is wrong
}

// The same with the arguments after the program name, the executable's folder
// (the program folder unless KARVENTO_HOME names another) and the two streams.
int runCommandLine(const QStringList& arguments, const QString& executableDir, QTextStream& out, QTextStream& err);

} // namespace karvento
