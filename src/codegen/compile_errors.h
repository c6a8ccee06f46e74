// Compiler messages about a converted game turned into places a user knows:
// the level and its event row and action, the data of a level, or the line of
// a template kept in the project.
#pragma once

#include "files/program_folder.h"
#include "model/project.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace karvento {

// One compile problem where the user can act on it: the level (1-based) and
// the event row of its sheet when the fault is in the row's code (row 0 for
// the level's other code, level 0 for a template), and the Russian line that
// names the place and says what the compiler found.
struct CompileProblem {
    int level = 0;
    int row = 0;
    QString text;
    // The compiler's own words, untranslated: what a search on the web or a
    // question to someone who knows Java needs.
    QString original;
    // A template's line (1-based) at fault, empty and 0 when the fault is in
    // a level's event code or data: the template as it lies on disk, the
    // program's own one for the level template and the copied classes.
    QString templateFile;
    int templateLine = 0;
};

// How a problem quotes an event row's condition and action: as stored,
// unless the caller reads them otherwise (the window's error list names the
// objects beside their numbers, which only the event catalogues can do).
struct RowQuoting {
    std::function<QString(int level, const EventRow& row)> condition;
    std::function<QString(int level, const EventRow& row, int column)> action;
};

// The problems that the compiler's messages in compilerText point at, in
// their order, each once. Messages that point at nothing of the project are left out.
std::vector<CompileProblem> compileProblems(const Project& project, const ProgramFolder& folder,
                                            const QString& compilerText, const RowQuoting& quoting = {});

// One Russian line per place that the compiler's messages in compilerText
// point at, the compiler's words in Russian too (javac's "…/src/Etap0.java:57: error: …" lines and the phone
// build's «Файл «Etap0.java», строка 57: …» lines alike), in their order, each once.
// The project is the one just converted from; nothing is read but the level
// template and the project's src.
QStringList compileErrorPlaces(const Project& project, const ProgramFolder& folder, const QString& compilerText);

// The message of a failed compilation with those places in front of it, or
// the message as it is when none are found.
QString explainCompileFailure(const Project& project, const ProgramFolder& folder, const QString& message);

} // namespace karvento
