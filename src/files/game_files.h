// Which files of a project folder make its game. src and res are the user's
// folders too, and a project received from elsewhere may carry anything in
// them; the compilers and the phone package take only what is named here.
#pragma once

#include <QStringList>

namespace karvento {

struct GameFiles {
    QStringList sources;   // bare names of src ("Etap0.java", "qorn.java")
    QStringList resources; // bare names of res the game loads ("hero.png", "etap0.dat")
};

} // namespace karvento
