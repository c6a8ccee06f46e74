#include "authoring/tmx_maps.h"

#include "authoring/background_editor.h"
#include "formats/tmx_format.h"
#include "model/errors.h"

#include <QDir>
#include <QFileInfo>

namespace karvento {

void importTmx(const QString& tmxPath, const QString& obfPath)
{
    const TmxMap map = readTmx(tmxPath);
    BackgroundEditor editor;
    editor.loadPicture(map.picture);
    editor.setFramesAcross(tmxTilesAlong(editor.picture().width(), map.tileWidth));
    editor.setFramesDown(tmxTilesAlong(editor.picture().height(), map.tileHeight));
    editor.setMapSize(map.columns, map.rows);
    for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.columns; ++c)
            editor.setCell(c, r, map.cells[static_cast<size_t>(r) * map.columns + c]);
    editor.saveTo(obfPath, QFileInfo(obfPath).absolutePath());
}

void exportTmx(const BackgroundEditor& editor, const QString& tmxPath)
{
    if (!editor.hasPicture())
        throw KarventoError(QStringLiteral("У карты нет рисунка: выгружать в Tiled нечего."));
    const QSize size = editor.picture().size();
    const int fw = editor.fragmentWidth();
    const int fh = editor.fragmentHeight();
    if (tmxTilesAlong(size.width(), fw) != editor.framesAcross()
        || tmxTilesAlong(size.height(), fh) != editor.framesDown()) {
        throw KarventoError(QStringLiteral("Рисунок «%1» (%2 × %3 точек) разрезан на %4 × %5 фрагментов по %6 × %7 точек, "
                                           "и крайние фрагменты выходят за его край; Tiled разрезал бы его иначе. "
                                           "Выберите число фрагментов, при котором они помещаются в рисунок.")
                                .arg(editor.picturePath())
                                .arg(size.width())
                                .arg(size.height())
                                .arg(editor.framesAcross())
                                .arg(editor.framesDown())
                                .arg(fw)
                                .arg(fh));
    }
    TmxMap map;
    map.columns = editor.mapColumns();
    map.rows = editor.mapRows();
    map.tileWidth = fw;
    map.tileHeight = fh;
    map.picture = QDir(QFileInfo(tmxPath).absolutePath()).relativeFilePath(editor.picturePath());
    map.pictureSize = size;
    map.cells = editor.toObf(QString()).cells;
    for (size_t i = 0; i < map.cells.size(); ++i) {
        if (map.cells[i] > editor.fragmentCount()) {
            throw KarventoError(QStringLiteral("В клетке (строка %1, столбец %2) фрагмент %3, а рисунок разрезан только на %4: "
                                               "в Tiled такого тайла не будет.")
                                    .arg(static_cast<int>(i) / map.columns + 1)
                                    .arg(static_cast<int>(i) % map.columns + 1)
                                    .arg(map.cells[i])
                                    .arg(editor.fragmentCount()));
        }
    }
    writeTmx(tmxPath, map);
}

void exportObfAsTmx(const QString& obfPath, const QString& tmxPath)
{
    BackgroundEditor editor;
    if (!editor.openFile(obfPath, QFileInfo(obfPath).absolutePath()))
        throw KarventoError(QStringLiteral("Файл «%1» — не фоновый объект: первая строка не «fon».").arg(obfPath));
    exportTmx(editor, tmxPath);
}

} // namespace karvento
