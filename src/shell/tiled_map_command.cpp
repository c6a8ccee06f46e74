/*
 * Asks for a Tiled map file and writes its tile layers into the object library as background
 * objects. Questions come first and writing last: the chosen file is read, a map of several layers
 * gets the merge question, files already in the library get the replace question, and then the
 * import runs. Cancelling at any of these points returns before the library is touched. All talk
 * with the user goes through the seams, so the whole path can run without a dialog. The closing
 * notice tells which objects were written and what was left out of them.
 */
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
    // Read first: a refused map is told before any question.
    const TmxMap map = readTmx(file);
    // A map with one layer keeps this value and is not asked about, since merging would change
    // nothing.
    TmxLayers layers = TmxLayers::Separate;
    if (map.layers.size() > 1) {
        QStringList names;
        for (const TmxLayer& layer : map.layers)
            names << QStringLiteral("«%1»").arg(layer.name);
        const Answer answer = seams.askLayerMerge(
            window, QStringLiteral("На карте «%1» %2 слоя (слоёв) тайлов: %3.\n\n"
                                   "«Отдельными объектами»: каждый слой станет своим фоновым объектом; положите их на "
                                   "уровень в этом порядке в одну точку.\n"
                                   "«Слить слои»: один фоновый объект, в котором слои нарисованы друг на друге.")
                        .arg(QFileInfo(file).fileName())
                        .arg(map.layers.size())
                        .arg(names.join(QStringLiteral(", "))));
        if (answer == Answer::Cancel)
            return;
        // Cancel has already returned, so what is not Yes here is «Слить слои».
        layers = answer == Answer::Yes ? TmxLayers::Separate : TmxLayers::Merged;
    }
    // Drops only the last suffix: "cave.v2.tmx" gives "cave.v2".
    const QString base = QFileInfo(file).completeBaseName();
    // Takes the same target path and layer choice as importTmx below. If the two calls drift
    // apart, the replace question no longer speaks of the files that get written.
    const QStringList objects = tmxObjectFiles(map, folder.objectFile(base + QStringLiteral(".obf")), layers);
    QStringList taken;
    for (const QString& obf : objects) {
        const QString stem = QFileInfo(obf).completeBaseName();
        // An object takes up to three files of one stem, so a lone leftover picture also leads to
        // the question.
        for (const QString& suffix : {QStringLiteral(".obf"), QStringLiteral(".png"), QStringLiteral(".bmp")})
            if (QFileInfo::exists(folder.objectFile(stem + suffix)))
                taken << stem + suffix;
    }
    // With nothing taken the question is skipped. No and Cancel both end the import here.
    if (!taken.isEmpty()
        && seams.askYesNoCancel(window, QStringLiteral("В библиотеке объектов уже есть %1. Заменить картой «%2»?")
                                     .arg(taken.join(QStringLiteral(", ")), QFileInfo(file).fileName()))
               != Answer::Yes)
        return;
    makeObjectLibrary(folder);
    const TmxImport imported = importTmx(file, folder.objectFile(base + QStringLiteral(".obf")), layers);
    QStringList names;
    for (const QString& obf : imported.objects)
        names << QStringLiteral("«%1»").arg(QFileInfo(obf).fileName());
    // The single-object text may use constFirst because the size was tested; the other text joins
    // whatever list there is.
    QString text = imported.objects.size() == 1
                       ? QStringLiteral("Карта записана в библиотеку объектов как фоновый объект %1 (с рисунком %2.png).\n"
                                        "Добавьте её в проект через «Объекты» > «Загрузить».")
                             .arg(names.constFirst(), QFileInfo(imported.objects.constFirst()).completeBaseName())
                       : QStringLiteral("Слои карты записаны в библиотеку объектов как фоновые объекты, снизу вверх: %1.\n"
                                        "Добавьте их в проект через «Объекты» > «Загрузить» и положите на уровень "
                                        "в этом порядке в одну точку.")
                             .arg(names.join(QStringLiteral(", ")));
    if (!imported.leftOut.isEmpty())
        text += QStringLiteral("\n\nНе перенесено: %1.").arg(imported.leftOut.join(QStringLiteral(", ")));
    seams.notice(window, QStringLiteral("Импорт карты Tiled"), text);
}

} // namespace karvento
