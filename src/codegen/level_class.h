// The level class of one game level ("Etap<K>"): the level template with its
// names changed for level K, then the level's event rows as Java statements.
#pragma once

#include "model/project.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace karvento {

// "Etap" + K: the class and file name of level (1-based), K = level - 1.
QString levelClassName(int level);

// The template copied for game level k: every line without its leading
// characters of code 32 or less, "etap0" then "Etap0" replaced by "etap<k>" and
// "Etap<k>", CR LF after each line; empty lines and trailing blanks at the end
// of the template vanish. Works on the bytes, so Windows-1251 text passes as is.
QByteArray levelClassFromTemplate(const QByteArray& templateBytes, int k);

// For each line of levelClassFromTemplate's result, the 1-based number of the
// template line it came from.
std::vector<int> templateLineNumbers(const QByteArray& templateBytes);

// The Java line of one action cell of an event row, without its line end:
// one loop per object of the condition, one per further object of the action
// (an object is never looped over twice), then "if(" condition "){" action "};"
// and the closing braces.
QString eventLine(const EventRow& row, int column);

// The statements appended to the level class of level (1-based): one line per
// filled action cell of every "event" row, then "}", members (the big form's
// additions, see levelData), "}". Windows-1251, CR LF. Event code beyond
// eventMethodSourceBytes continues in methods events1(), events2(), ... that
// each part calls at its end, so no method outgrows the JVM's 64 KB of
// bytecode and the statements still run in the order of the rows. A level
// whose sheet has a row on the lives running out gets "{livesRule=false;}"
// before members: that row, not the game, then decides what happens. A
// «Каждую…» condition is written so that it first holds when its period has passed.
// places, when given, gets one entry per line written: the row and column of
// an action's line, {0, 0} for the lines around them.
struct EventCodePlace {
    int row = 0;
    int column = 0;
};
QByteArray levelEventCode(const Project& project, int level, const QByteArray& members = QByteArray(),
                          std::vector<EventCodePlace>* places = nullptr);

// Source bytes of event code per method. javac makes less than two bytes of
// bytecode of a byte of these statements (measured on the catalogues' Java
// pieces), so a part stays well inside 64 KB.
constexpr qsizetype eventMethodSourceBytes = 16384;

} // namespace karvento
