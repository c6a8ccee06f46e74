// Where the program's folder is for one start of the window or the command
// line, with the user's folder of an installed program brought up to the
// installed package first (files/user_folder_update.h); the game templates
// tell which of their earlier versions are unchanged copies.
#pragma once

#include "files/user_folder_update.h"

namespace karvento {

// A new folder that cannot be filled raises KarventoError; a failed update of
// an existing one is told in update.failure and the old files stay in use.
ProgramStart startProgram(const QString& executableDir);

} // namespace karvento
