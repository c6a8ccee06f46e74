// Commands on two files that open no project: the Tiled map bridge,
// "import-tmx FILE.tmx OUT.obf" and "export-tmx FILE.obf OUT.tmx", and
// "import-sound FILE PROJECT_DIR", which copies a sound into a project folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace karvento {

struct MapCommand {
    QString name;
    QString arguments; // as the usage shows them: "ФАЙЛ.tmx ФАЙЛ.obf"
    QString summary;
    // Raises KarventoError; gives the files written.
    std::function<QStringList(const QString& from, const QString& to)> run;
};

const std::vector<MapCommand>& mapCommands();
const MapCommand* findMapCommand(const QString& name);
// The lines of the usage text for these commands, and what they do.
QString mapCommandsUsage();
QString mapCommandsHelp();

} // namespace karvento
