// The game's copy for a computer: one JAR that `java -jar` starts (a double
// click on most desktops), holding our MIDP layer and the preview window
// (midp.jar) at its root and the phone build's JAR under game/, with the
// game's name, screen and records folder for karvento.runner.PcGame.
#pragma once

#include "game_build/jar_archive.h"

#include <QString>

#include <vector>

namespace karvento {

class ProgramFolder;

struct PcBuild {
    QString jar;
    qint64 jarSize = 0;
};

// bin/game.jar -> bin/game-pc.jar
QString pcJarPath(const QString& phoneJarPath);

// The copy's bytes: midp's files without its manifest, the game's files
// under game/ (its manifest too, where nothing looks for it), the properties
// and a manifest naming the entry. store names the folder of the records in
// the player's home: the phone JAR's base name.
QByteArray pcJarBytes(const std::vector<JarEntry>& midp, const std::vector<JarEntry>& game, const QString& name,
                      int width, int height, const QString& store);

// Reads the program folder's midp.jar and phoneJar, writes pcJarPath(phoneJar)
// whole or not at all.
PcBuild buildPcJar(const ProgramFolder& folder, const QString& phoneJar, const QString& name, int width, int height);

} // namespace karvento
