// variables.ini beside project.prg: the game's variables (model/game_variables.h),
// UTF-8 "key=value" lines read with QSettings. A project without the file has
// the score alone.
#pragma once

#include "model/game_variables.h"

class QSettings;

namespace karvento {

// The variables in ini's current group: "count", then "k/name", "k/start",
// "k/kept" for k = 1... An entry without a name, a repeated or too long name,
// and entries past the capacity are left out; the score comes first whatever
// the file says.
GameVariables readGameVariables(const QSettings& ini);
void writeGameVariables(QSettings& ini, const GameVariables& variables);

} // namespace karvento
