// The example projects shipped in examples/, made from the object library the
// way a user makes them in the program: the objects imported and placed, the
// event rows chosen from the catalogues, the project saved. Every file comes
// from the core (import, event sheet, project writer).
#pragma once

#include "files/program_folder.h"
#include "model/interface_layout.h"
#include "model/project.h"

#include <QString>

#include <vector>

namespace karvento {

struct ExampleProject {
    const char* name; // the folder under examples/
    // Fills a new project whose folder exists (projectDir is set): imports
    // from library, placements, event rows.
    void (*build)(Project& project, const ProgramFolder& library);
    // What the example sets in «Интерфейс игры...» beyond the default
    // layout; nullptr: nothing, and no interface.ini is written.
    void (*layout)(InterfaceLayout& layout) = nullptr;
    // The game's name, for an example with «Меню и заставка» ticked: its
    // project.ini is written with both. nullptr: no project.ini, so the game's
    // name is the folder's and the game starts its first level at once.
    const char* shellGameName = nullptr;
    // «Неуязвимость после удара» in project.ini (needs shellGameName).
    int untouchableMs = 0;
};

// Every example, in the order make_examples writes them.
const std::vector<ExampleProject>& exampleProjects();

// Makes the example's folder projectDir afresh: objects/, res/ and src/ (the
// last two hold an empty .keep, so that git keeps them), the imported object
// files, project.prg as "Сохранить" writes it (and interface.ini, for an
// example with a layout; project.ini, for one with the shell). project gets
// what was saved.
void writeExample(const ExampleProject& example, const ProgramFolder& library, const QString& projectDir,
                  Project& project);

} // namespace karvento
