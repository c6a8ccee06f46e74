// «Объекты» > «Импорт карты Tiled (.tmx)…»: the map becomes a background
// object of the library, where «Загрузить» takes objects from and where the
// map editor keeps its pictures; the project gets it through «Загрузить».
#include "shell/main_window.h"

#include "authoring/object_library.h"
#include "authoring/tmx_maps.h"
#include "formats/tmx_format.h"

#include <QFileInfo>

namespace karvento {

void MainWindow::importTiledMap()
{
    const FileFormat tmx = tmxFileFormat();
    const QString file = chooseFile_(this, {FileRequest::Open, QStringLiteral("Импорт карты Tiled"), QString(),
                                            tmx.nameFilter, tmx.suffix});
    if (file.isEmpty())
        return;
    const ProgramFolder& folder = session_.folder();
    const QString base = QFileInfo(file).completeBaseName();
    const QString obf = folder.objectFile(base + QStringLiteral(".obf"));
    QStringList taken;
    for (const QString& suffix : {QStringLiteral(".obf"), QStringLiteral(".png"), QStringLiteral(".bmp")})
        if (QFileInfo::exists(folder.objectFile(base + suffix)))
            taken << base + suffix;
    if (!taken.isEmpty()
        && askYesNoCancel_(this, QStringLiteral("В библиотеке объектов уже есть %1. Заменить картой «%2»?")
                                     .arg(taken.join(QStringLiteral(", ")), QFileInfo(file).fileName()))
               != Answer::Yes)
        return;
    makeObjectLibrary(folder);
    importTmx(file, obf);
    notice_(this, QStringLiteral("Импорт карты Tiled"),
            QStringLiteral("Карта записана в библиотеку объектов как фоновый объект «%1» (с рисунком %2.png).\n"
                           "Добавьте её в проект через «Объекты» > «Загрузить».")
                .arg(base + QStringLiteral(".obf"), base));
}

} // namespace karvento
