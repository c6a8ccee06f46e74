// The examples beside beetles, each in a source file of its own
// (examples/README.md tells how their sheets work).
#pragma once

#include "files/program_folder.h"
#include "model/project.h"

namespace karvento {

// maze: three levels of a maze; take the key, the door opens, leave by it
// before the ghosts catch you (maze_example.cpp).
void buildMaze(Project& project, const ProgramFolder& library);
// dodge: cross a field of rolling rocks to the door, gems on the way, before
// the level's time is up (dodge_example.cpp).
void buildDodge(Project& project, const ProgramFolder& library);

} // namespace karvento
