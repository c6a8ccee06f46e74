/*
 * Runs the commands that work on two paths. One table holds, for each command, its name, its usage
 * words and a lambda that checks the paths, hands them to the converter and returns the written
 * files with any notices. Lookup by name and the usage text both read that table, so a new row
 * reaches both, while the longer help is separate text to be kept in step by hand. Paths that fail
 * the checks end in KarventoError before the converter is called.
 */
#include "cli/map_commands.h"

#include "authoring/tmx_maps.h"
#include "files/project_folder.h"
#include "model/errors.h"
#include "persistence/sound_import.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

namespace {

// The source must exist; a wrong suffix on the result is most likely the two
// names swapped, which would otherwise overwrite the user's map.
void checkFiles(const QString& from, const QString& to, const QString& toSuffix)
{
    if (!QFileInfo(from).isFile())
        throw KarventoError(QStringLiteral("Файл «%1» не найден.").arg(from));
    // suffix() is the part after the last dot, so for "obf" the name "map.v2.OBF" passes, while
    // "map" gives an empty suffix and is refused.
    if (QFileInfo(to).suffix().compare(toSuffix, Qt::CaseInsensitive) != 0)
        throw KarventoError(QStringLiteral("Результат «%1» должен быть файлом .%2.").arg(to, toSuffix));
}

} // namespace

const std::vector<MapCommand>& mapCommands()
{
    // Built on the first call and kept until the program ends, so the pointers findMapCommand
    // gives out stay valid.
    static const std::vector<MapCommand> table{
        {QStringLiteral("import-tmx"), QStringLiteral("ФАЙЛ.tmx ФАЙЛ.obf"),
         QStringLiteral("перевести карту Tiled в фоновый объект"),
         [](const QString& from, const QString& to, const MapCommandOptions& options) {
             checkFiles(from, to, QStringLiteral("obf"));
             const TmxImport imported = importTmx(from, to, options.mergeLayers ? TmxLayers::Merged : TmxLayers::Separate);
             MapCommandResult result{imported.written, {}};
             // Parts left out do not fail the command: the files are still reported as written,
             // and the parts are joined into one notice.
             if (!imported.leftOut.isEmpty())
                 result.notices << QStringLiteral("Не перенесено: %1.").arg(imported.leftOut.join(QStringLiteral(", ")));
             return result;
         }},
        {QStringLiteral("export-tmx"), QStringLiteral("ФАЙЛ.obf ФАЙЛ.tmx"),
         QStringLiteral("перевести фоновый объект в карту Tiled"),
         [](const QString& from, const QString& to, const MapCommandOptions&) {
             checkFiles(from, to, QStringLiteral("tmx"));
             return MapCommandResult{exportObfAsTmx(from, to), {}};
         }},
        {QStringLiteral("import-sound"), QStringLiteral("ЗВУК ПАПКА_ПРОЕКТА"),
         QStringLiteral("загрузить звук в проект, как «Из библиотеки…»"),
         [](const QString& from, const QString& projectDir, const MapCommandOptions&) {
             // checkFiles does not fit here, because the second path is a folder and has no suffix
             // to test.
             if (!QFileInfo(from).isFile())
                 throw KarventoError(QStringLiteral("Файл «%1» не найден.").arg(from));
             // A folder without project.prg is most likely the two names
             // swapped or a typing slip; its sounds folder would be nobody's.
             const ProjectFolder project(projectDir);
             if (!QFileInfo(projectDir).isDir() || !QFileInfo(project.projectFile()).isFile())
                 throw KarventoError(QStringLiteral("«%1» — не папка проекта: в ней нет файла project.prg.").arg(projectDir));
             const QString name = importSound(projectDir, from);
             return MapCommandResult{{QDir(project.sounds()).filePath(name)}, {}};
         }},
    };
    return table;
}

// The match is exact and case-sensitive, so "Import-TMX" gives nullptr, which the caller must test
// for before using run.
const MapCommand* findMapCommand(const QString& name)
{
    for (const MapCommand& command : mapCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

QString mapCommandsUsage()
{
    QString text;
    // Each command takes two lines: the name with its arguments, then the summary behind 35
    // spaces. All four values go into one arg call, so a percent sign in one is not taken for a
    // place marker.
    for (const MapCommand& command : mapCommands())
        text += QStringLiteral("  karvento %1 %2\n%3%4\n")
                    .arg(command.name, command.arguments, QString(35, QLatin1Char(' ')), command.summary);
    return text;
}

QString mapCommandsHelp()
{
    return QStringLiteral(
        "import-tmx делает из карты Tiled (ориентация orthogonal, не больше 100 × 100\n"
        "клеток) фоновые объекты, как их сохранил бы редактор карт: рядом с каждым .obf\n"
        "записываются его рисунок .png и превью .bmp. Каждый слой тайлов становится\n"
        "своим объектом ФАЙЛ_СЛОЙ.obf (один слой — ФАЙЛ.obf); с параметром\n"
        "--merge-layers слои сливаются в один объект ФАЙЛ.obf. Наборы тайлов (и из\n"
        "файлов .tsx, с полями, промежутками и прозрачным цветом) собираются в один\n"
        "рисунок, отражённые и повёрнутые тайлы добавляются в него повёрнутыми. Наборы\n"
        "из отдельных картинок, другие ориентации и бесконечные карты не переносятся.\n"
        "export-tmx записывает фоновый объект как карту Tiled с данными CSV, а его\n"
        "рисунок кладёт рядом с картой (ФАЙЛ.png).\n"
        "import-sound копирует звук в папку sounds проекта, как «Из библиотеки…» в\n"
        "таблице событий: WAV, FLAC, OGG Vorbis и MP3 переводятся в WAV, который\n"
        "проигрывает телефон (моно, 16 бит, до 22 кГц), MIDI копируется как есть.\n"
        "Выводит путь записанного файла.\n");
}

} // namespace karvento
