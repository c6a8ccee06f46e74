// The level class of one game level ("Etap<K>"): the level template with its
// names changed for level K, then the level's event rows as Java statements.
#pragma once

#include "model/project.h"

#include <QByteArray>
#include <QString>

namespace karvento {

// "Etap" + K: the class and file name of level (1-based), K = level - 1.
QString levelClassName(int level);

// The template copied for game level k: every line without its leading
// characters of code 32 or less, "etap0" then "Etap0" replaced by "etap<k>" and
// "Etap<k>", CR LF after each line; empty lines and trailing blanks at the end
// of the template vanish. Works on the bytes, so Windows-1251 text passes as is.
QByteArray levelClassFromTemplate(const QByteArray& templateBytes, int k);

// The Java line of one action cell of an event row, without its line end:
// one loop per object of the condition, one per further object of the action
// (an object is never looped over twice), then "if(" condition "){" action "};"
// and the closing braces.
QString eventLine(const EventRow& row, int column);

// The statements appended to the level class of level (1-based): one line per
// filled action cell of every "event" row, then "}}". Windows-1251, CR LF.
QByteArray levelEventCode(const Project& project, int level);

} // namespace karvento
