// Commands on two files that open no project: the Tiled map bridge,
// "import-tmx FILE.tmx OUT.obf" and "export-tmx FILE.obf OUT.tmx", and
// "import-sound FILE PROJECT_DIR", which copies a sound into a project folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace karvento {

// The options of the command line these commands take.
struct MapCommandOptions {
    bool mergeLayers = false; // import-tmx --merge-layers: «Слить слои»
};

struct MapCommandResult {
    QStringList written; // the files written, for standard output
    QStringList notices; // what the user should know, for standard error
};

struct MapCommand {
    QString name;
    QString arguments; // as the usage shows them: "ФАЙЛ.tmx ФАЙЛ.obf"
    QString summary;
    // Raises KarventoError.
    std::function<MapCommandResult(const QString& from, const QString& to, const MapCommandOptions& options)> run;
};

const std::vector<MapCommand>& mapCommands();
const MapCommand* findMapCommand(const QString& name);
// The lines of the usage text for these commands, and what they do.
QString mapCommandsUsage();
QString mapCommandsHelp();

} // namespace karvento
