// Commands that turn one file into another without a project: the Tiled map
// bridge, "import-tmx FILE.tmx OUT.obf" and "export-tmx FILE.obf OUT.tmx".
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
