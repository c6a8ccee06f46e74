#include "cli/map_commands.h"

#include "authoring/tmx_maps.h"
#include "model/errors.h"

#include <QFileInfo>

namespace karvento {

namespace {

// The source must exist; a wrong suffix on the result is most likely the two
// names swapped, which would otherwise overwrite the user's map.
void checkFiles(const QString& from, const QString& to, const QString& toSuffix)
{
    if (!QFileInfo(from).isFile())
        throw KarventoError(QStringLiteral("Файл «%1» не найден.").arg(from));
    if (QFileInfo(to).suffix().compare(toSuffix, Qt::CaseInsensitive) != 0)
        throw KarventoError(QStringLiteral("Результат «%1» должен быть файлом .%2.").arg(to, toSuffix));
}

} // namespace

const std::vector<MapCommand>& mapCommands()
{
    static const std::vector<MapCommand> table{
        {QStringLiteral("import-tmx"), QStringLiteral("ФАЙЛ.tmx ФАЙЛ.obf"),
         QStringLiteral("перевести карту Tiled в фоновый объект"),
         [](const QString& from, const QString& to) {
             checkFiles(from, to, QStringLiteral("obf"));
             importTmx(from, to);
             const QFileInfo obf(to);
             const QString base = obf.absolutePath() + QLatin1Char('/') + obf.completeBaseName();
             return QStringList{to, base + QStringLiteral(".png"), base + QStringLiteral(".bmp")};
         }},
        {QStringLiteral("export-tmx"), QStringLiteral("ФАЙЛ.obf ФАЙЛ.tmx"),
         QStringLiteral("перевести фоновый объект в карту Tiled"),
         [](const QString& from, const QString& to) {
             checkFiles(from, to, QStringLiteral("tmx"));
             exportObfAsTmx(from, to);
             return QStringList{to};
         }},
    };
    return table;
}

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
    for (const MapCommand& command : mapCommands())
        text += QStringLiteral("  karvento %1 %2\n%3%4\n")
                    .arg(command.name, command.arguments, QString(35, QLatin1Char(' ')), command.summary);
    return text;
}

QString mapCommandsHelp()
{
    return QStringLiteral(
        "import-tmx делает из карты Tiled (ориентация orthogonal, один слой тайлов,\n"
        "один набор тайлов с рисунком PNG, не больше 100 × 100 клеток) фоновый объект,\n"
        "как его сохранил бы редактор карт: рядом с ФАЙЛ.obf записываются его рисунок\n"
        ".png и превью .bmp. Отражённые и повёрнутые тайлы, несколько слоёв или наборов,\n"
        "другие ориентации и рисунки, которые не режутся ровно на тайлы, не переносятся.\n"
        "export-tmx записывает фоновый объект (рисунок берётся рядом с ним) как карту\n"
        "Tiled с данными CSV и набором тайлов, ссылающимся на рисунок.\n");
}

} // namespace karvento
