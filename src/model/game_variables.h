// The game's variables: named whole numbers the events set, add to, take from
// and compare. The first is always «очки», the score the display shows; the
// game keeps it in its field score, every other variable k in per[k], so a
// renamed variable keeps its Java and only the shown texts change.
#pragma once

#include <QString>

#include <vector>

namespace karvento {

struct GameVariable {
    QString name;
    int start = 0;
    // On: the value goes on from level to level. Off: it starts again from
    // start at every level's start.
    bool kept = false;

    bool operator==(const GameVariable& other) const
    {
        return name == other.name && start == other.start && kept == other.kept;
    }
    bool operator!=(const GameVariable& other) const { return !(*this == other); }
};

using GameVariables = std::vector<GameVariable>;

namespace capacity {
constexpr int gameVariables = 50;      // the score included
constexpr int variableNameLength = 20;
}

// «очки»: the name of the score, always the first variable.
QString scoreVariableName();

// The score alone, kept across levels from 0: what games did before variables.
GameVariables defaultGameVariables();

// How the game's Java names variable index: "score" for 0, "per[k]" for k.
QString variableJava(int index);

} // namespace karvento
