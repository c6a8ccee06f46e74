// The command line: "karvento convert PROJECT_FILE", "--help" and "--version".
// Runs without a window or a display; no QApplication is created.
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace karvento {

// true when argv asks for the command line ("convert", "--help", "--version"); main() then calls runCommandLine.
bool isCommandLineRequest(int argc, char** argv);
int runCommandLine(int argc, char** argv); // exit code; prints files written to stdout, errors (Russian) to stderr

// Exit codes of the command line.
namespace exitcode {
constexpr int ok = 0;
constexpr int failed = 1; // the project could not be opened or converted
constexpr int usage = 2;  // the command line itself is wrong
}

// The same with the arguments after the program name, the executable's folder
// (the program folder unless KARVENTO_HOME names another) and the two streams.
int runCommandLine(const QStringList& arguments, const QString& executableDir, QTextStream& out, QTextStream& err);

} // namespace karvento
