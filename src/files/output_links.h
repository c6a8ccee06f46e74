// The rule that keeps what the program writes inside the project: a project
// folder received from someone else may hold symbolic links among its outputs,
// and writing through one would change a file anywhere the user may write.
#pragma once

#include <QStringList>

namespace karvento {

// Raises KarventoError naming the first of paths (output files and the output
// folders that hold them) that is a symbolic link, before anything is written.
// Every link is refused, also one that stays inside the project: telling the
// two apart means resolving chains of links, and a link there has no use.
void refuseLinkedOutputs(const QStringList& paths);

} // namespace karvento
