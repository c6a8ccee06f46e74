// The object library (the program folder's "objects") that the three editors
// save into.
#pragma once

namespace karvento {

class ProgramFolder;

// Makes sure the library exists before an editor writes into it; a folder
// that cannot be made raises KarventoError.
void makeObjectLibrary(const ProgramFolder& folder);

} // namespace karvento
