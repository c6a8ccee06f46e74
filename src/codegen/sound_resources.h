// The sounds of the game: which sound files the event code of each level
// plays, the line that makes their players when the level starts, and the
// files a conversion writes for them (the sounds into res, the Sounds class
// of draft/ into src). A game without sound gets none of it: its sources and
// JAR stay as they were.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace karvento {

class Project;
class ProgramFolder;

inline const QString soundsClassFileName = QStringLiteral("Sounds.java");

// The sound files the events of level play (Sounds.play, Sounds.music), each
// once, in order of first use.
QStringList soundsUsedByLevel(const Project& project, int level);
// Every level's, each once.
QStringList soundsUsedByGame(const Project& project);
// Whether some level makes a sound at all (a tone or silence count too).
bool gameUsesSound(const Project& project);

// The first statement of a level's events: its players made at its first
// step. Empty for a level that plays no sound file.
QString soundPreloadLine(const Project& project, int level);

// The lines of HudLayout (in a game with the shell) through which the title
// menu's sound switch reaches Sounds: GAME_SOUNDS, and sound(boolean), which
// turns effects and music on or off at once. Without sounds the switch does
// nothing, and the game's sources never name Sounds, which it then lacks.
QByteArray shellSoundSwitch(bool gameHasSound);

struct SoundOutputs {
    std::vector<std::pair<QString, QByteArray>> files; // path in src or res, bytes
    QStringList resources;                              // the sounds' bare names in res
    bool writesClass = false;                           // src/Sounds.java is among the files
};

// What a conversion writes for the game's sounds, read from the project's
// sounds folder and the program's draft. A sound an event plays that the
// project's folder lacks raises KarventoError naming the level.
SoundOutputs soundOutputs(const Project& project, const ProgramFolder& folder, const QString& srcDir,
                          const QString& resDir);

} // namespace karvento
