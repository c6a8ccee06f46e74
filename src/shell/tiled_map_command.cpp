#include "shell/tiled_map_command.h"

#include "authoring/object_library.h"
#include "authoring/tmx_maps.h"
#include "files/program_folder.h"
#include "formats/tmx_format.h"
#include "shell/window_seams.h"

#include <QFileInfo>

namespace karvento {

void importTiledMap(QWidget* window, const WindowSeams& seams, const ProgramFolder& folder)
{
    const FileFormat tmx = tmxFileFormat();
    const QString file = seams.chooseFile(window, {FileRequest::Open, QStringLiteral("Импорт карты Tiled"), QString(),
                                            tmx.nameFilter, tmx.suffix});
    if (file.isEmpty())
        return;
    const QString base = QFileInfo(file).completeBaseName();
    const QString obf = folder.objectFile(base + QStringLiteral(".obf"));
    QStringList taken;
    for (const QString& suffix : {QStringLiteral(".obf"), QStringLiteral(".png"), QStringLiteral(".bmp")})
        if (QFileInfo::exists(folder.objectFile(base + suffix)))
            taken << base + suffix;
    if (!taken.isEmpty()
        && seams.askYesNoCancel(window, QStringLiteral("В библиотеке объектов уже есть %1. Заменить картой «%2»?")
                                     .arg(taken.join(QStringLiteral(", ")), QFileInfo(file).fileName()))
               != Answer::Yes)
        return;
    makeObjectLibrary(folder);
    importTmx(file, obf);
    seams.notice(window, QStringLiteral("Импорт карты Tiled"),
            QStringLiteral("Карта записана в библиотеку объектов как фоновый объект «%1» (с рисунком %2.png).\n"
                           "Добавьте её в проект через «Объекты» > «Загрузить».")
                .arg(base + QStringLiteral(".obf"), base));
}

} // namespace karvento
