/*
 * Turns a Tiled map into background objects and a background object into a Tiled map. Import reads
 * the map, decodes the tileset pictures once, plans which layers go into which object, and gives
 * each object a picture and a table of fragment numbers: the tileset's own picture when the editor
 * would cut it alike, otherwise a strip made in a temporary folder. The editors are all filled
 * before the first is saved, so a failure while making one writes no object. Export checks the cut
 * and the cells before it writes.
 */
#include "authoring/tmx_maps.h"

#include "authoring/background_editor.h"
#include "files/safe_save.h"
#include "formats/picture_format.h"
#include "formats/picture_reading.h"
#include "formats/tmx_format.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace karvento {

namespace {

// The tiles of one cell, bottom first: global ids with Tiled's flags.
using CellStack = std::vector<quint32>;

// One background object to be made: the layers it draws, its file.
struct PlannedObject {
    QString obfPath;
    // Points into the TmxMap's own layer vector, so the map must outlive the plan. The map's order
    // is kept; later layers are drawn over earlier ones.
    std::vector<const TmxLayer*> layers;
};

// The letter a in front lets each character be tested by itself, whatever the rule for whole
// names. Spaces turn into underscores too, and a name that is blank after trimming becomes слой
// with the layer's number from 1.
QString layerFileName(const QString& layer, int index)
{
    QString name;
    for (const QChar c : layer.trimmed())
        name += isBareFileName(QStringLiteral("a") + c) && c != QLatin1Char(' ') ? c : QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("слой%1").arg(index + 1) : name;
}

// Both the file list and the import itself come from this plan, so they name the same paths. A
// single layer keeps obfPath even when layers are to stay separate.
std::vector<PlannedObject> planObjects(const TmxMap& map, const QString& obfPath, TmxLayers layers)
{
    std::vector<PlannedObject> planned;
    if (map.layers.size() == 1 || layers == TmxLayers::Merged) {
        PlannedObject one{obfPath, {}};
        for (const TmxLayer& layer : map.layers)
            one.layers.push_back(&layer);
        planned.push_back(std::move(one));
        return planned;
    }
    const QFileInfo obf(obfPath);
    // Names are compared in lower case, since a file system may treat Sky and sky as one file. Two
    // layers named Sky under level.obf become level_Sky.obf and level_Sky_2.obf.
    QSet<QString> taken;
    for (size_t i = 0; i < map.layers.size(); ++i) {
        const QString stem = obf.completeBaseName() + QLatin1Char('_') + layerFileName(map.layers[i].name, int(i));
        QString name = stem + QStringLiteral(".obf");
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = stem + QStringLiteral("_%1.obf").arg(n);
        taken.insert(name.toLower());
        requireBareFileName(name);
        planned.push_back({obf.absolutePath() + QLatin1Char('/') + name, {&map.layers[i]}});
    }
    return planned;
}

// The tileset's picture as Tiled shows it: its colour key made transparent.
QImage tilesetImage(const TmxTileset& tileset)
{
    QImage image = PictureReader(tileset.picture, "").read().convertToFormat(QImage::Format_ARGB32);
    if (tileset.transparent.isValid()) {
        // Full alpha is added to the key, so only opaque pixels of that colour are cleared.
        const QRgb key = tileset.transparent.rgb() | 0xff000000u;
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
    }
    return image;
}

// One tile as a cell shows it: first x and y swapped (diagonal), then
// mirrored left to right, then top to bottom, as Tiled turns it.
QImage tileImage(const TmxMap& map, const std::vector<QImage>& pictures, quint32 gidWithFlags)
{
    // The flags must be off before the lookup. The result is dereferenced at once, so the id has
    // to belong to a tileset; makeObject drops the zero ids beforehand.
    const quint32 gid = gidWithFlags & ~tmx_flag::all;
    const TmxTileset& tileset = *map.tilesetOf(gid);
    // pictures runs parallel to map.tilesets, so the tileset's offset in that vector is also its
    // picture's index.
    const QImage& picture = pictures[size_t(&tileset - map.tilesets.data())];
    const QPoint origin = tileset.tileOrigin(int(gid - tileset.firstGid));
    const int w = map.tileWidth;
    const int h = map.tileHeight;
    const bool horizontal = gidWithFlags & tmx_flag::horizontal;
    const bool vertical = gidWithFlags & tmx_flag::vertical;
    const bool diagonal = gidWithFlags & tmx_flag::diagonal;
    QImage tile(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The loop goes from target pixel to source pixel, so the turns are undone in reverse:
            // mirrors first, then the swap. With horizontal and diagonal set on a 16 × 16 tile,
            // target (0, 0) reads source (0, 15), a quarter turn clockwise.
            const int sx = horizontal ? w - 1 - x : x;
            const int sy = vertical ? h - 1 - y : y;
            line[x] = diagonal ? picture.pixel(origin.x() + sy, origin.y() + sx) : picture.pixel(origin.x() + sx, origin.y() + sy);
        }
    }
    return tile;
}

QImage stackImage(const TmxMap& map, const std::vector<QImage>& pictures, const CellStack& stack)
{
    // A lone tile skips the painter, whose premultiplied format would round the colours of
    // half-transparent pixels.
    if (stack.size() == 1)
        return tileImage(map, pictures, stack.front());
    QImage image(map.tileWidth, map.tileHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const quint32 gid : stack)
        painter.drawImage(0, 0, tileImage(map, pictures, gid));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A background object ready to be written: its picture and how it is cut.
struct MadeObject {
    QString obfPath;
    QString picture;      // a PNG file the editor loads
    int across = 0, down = 0;
    std::vector<int> cells; // fragment numbers, row by row
};

// The map editor cuts the tileset's picture into the tiles Tiled cuts: its
// own picture serves, unchanged, and cells keep their tile numbers.
bool servesAsItIs(const TmxMap& map, const TmxTileset& tileset)
{
    // A margin or spacing would shift the cuts, and a colour key would be lost. The counts must
    // match too: a 64 × 48 picture with 16 × 16 tiles needs 4 columns and 12 tiles, or numbers
    // would point at other pieces.
    return tileset.margin == 0 && tileset.spacing == 0 && !tileset.transparent.isValid()
           && tmxTilesAlong(tileset.pictureSize.width(), map.tileWidth) == tileset.columns
           && tmxTilesAlong(tileset.pictureSize.height(), map.tileHeight) * tileset.columns == tileset.tileCount
           && QImageReader::imageFormat(tileset.picture) == "png";
}

MadeObject makeObject(const TmxMap& map, const std::vector<QImage>& pictures, const PlannedObject& planned,
                      const QString& scratch, const QString& tmxPath)
{
    MadeObject made;
    made.obfPath = planned.obfPath;
    const size_t count = size_t(map.columns) * size_t(map.rows);
    // Each stack grows in layer order. An id that is zero apart from its flags is no tile, so a
    // cell empty in each planned layer keeps an empty stack.
    std::vector<CellStack> stacks(count);
    for (const TmxLayer* layer : planned.layers)
        for (size_t i = 0; i < count; ++i)
            if (layer->gids[i] & ~tmx_flag::all)
                stacks[i].push_back(layer->gids[i]);

    // One layer of unturned tiles of one tileset the editor cuts alike.
    const TmxTileset* only = nullptr;
    // With one layer a stack holds at most one tile, so looking at front() is enough below.
    bool plain = planned.layers.size() == 1;
    for (const CellStack& stack : stacks) {
        if (!plain || stack.empty())
            continue;
        const TmxTileset* tileset = map.tilesetOf(stack.front() & ~tmx_flag::all);
        // A turned tile or a second tileset ends the plain case; only must be compared before it
        // is overwritten.
        plain = (stack.front() & tmx_flag::all) == 0 && (!only || only == tileset);
        only = tileset;
    }
    // only stays null when no cell has a tile; such a map goes on to the strip.
    if (plain && only && servesAsItIs(map, *only)) {
        made.picture = only->picture;
        made.across = only->columns;
        made.down = only->tileCount / only->columns;
        made.cells.reserve(count);
        // With firstGid 101, id 105 becomes fragment 5.
        for (const CellStack& stack : stacks)
            made.cells.push_back(stack.empty() ? 0 : int((stack.front() & ~tmx_flag::all) - only->firstGid) + 1);
        return made;
    }

    // Otherwise a strip of the different cells, numbered as they first appear.
    std::map<CellStack, int> numbers;
    // Points at the map's keys, which stay put in std::map as more are inserted.
    std::vector<const CellStack*> order;
    made.cells.reserve(count);
    for (const CellStack& stack : stacks) {
        if (stack.empty()) {
            made.cells.push_back(0);
            continue;
        }
        // Flags are part of the key, so a turned tile is a fragment of its own. Stacks A, B, A get
        // 1, 2, 1: emplace leaves an existing entry alone.
        const auto [at, added] = numbers.emplace(stack, int(numbers.size()) + 1);
        if (added)
            order.push_back(&at->first);
        made.cells.push_back(at->second);
    }
    // A map without tiles still gets one blank fragment, so the strip has a size.
    const int fragments = std::max<int>(1, int(order.size()));
    const int grid = capacity::tileGridSide;
    made.across = std::min({fragments, grid, capacity::pictureSide / map.tileWidth});
    made.down = (fragments + made.across - 1) / made.across;
    const int most = made.across * std::min(grid, capacity::pictureSide / map.tileHeight);
    if (made.down > grid || made.down * map.tileHeight > capacity::pictureSide) {
        throw KarventoError(QStringLiteral("Файл «%1»: для «%2» нужно %3 разных фрагментов (тайлов и их сочетаний), а "
                                           "рисунок карты вмещает не больше %4: до %5 × %5 фрагментов и до %6 точек в "
                                           "сторону. Упростите карту или не сливайте слои.")
                                .arg(tmxPath, QFileInfo(planned.obfPath).fileName())
                                .arg(fragments)
                                .arg(most)
                                .arg(grid)
                                .arg(capacity::pictureSide));
    }
    QImage strip(made.across * map.tileWidth, made.down * map.tileHeight, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (size_t n = 0; n < order.size(); ++n) {
        const QImage tile = stackImage(map, pictures, *order[n]);
        const int x = int(n) % made.across * map.tileWidth;
        const int y = int(n) / made.across * map.tileHeight;
        // Rows are copied as bytes, 4 to a pixel, so transparency passes unblended. This needs
        // both images in ARGB32, which stackImage returns on both its paths.
        for (int row = 0; row < map.tileHeight; ++row)
            std::memcpy(strip.scanLine(y + row) + size_t(x) * 4, tile.constScanLine(row), size_t(map.tileWidth) * 4);
    }
    // The editor loads its picture from a path, hence a real file. The planned names differ, so
    // objects do not overwrite each other's strips.
    made.picture = QDir(scratch).filePath(QFileInfo(planned.obfPath).completeBaseName() + QStringLiteral(".png"));
    writeFileAtomically(made.picture, encodePicture(strip, pngImageFormat, made.picture));
    return made;
}

} // namespace

// Neither reads nor writes a file. Only the .obf paths are listed; importTmx reports a .png and a
// .bmp beside each as well.
QStringList tmxObjectFiles(const TmxMap& map, const QString& obfPath, TmxLayers layers)
{
    QStringList files;
    for (const PlannedObject& planned : planObjects(map, obfPath, layers))
        files << planned.obfPath;
    return files;
}

TmxImport importTmx(const QString& tmxPath, const QString& obfPath, TmxLayers layers)
{
    const TmxMap map = readTmx(tmxPath);
    std::vector<QImage> pictures;
    for (const TmxTileset& tileset : map.tilesets)
        pictures.push_back(tilesetImage(tileset));
    // The folder is deleted when the function ends, so the strips last until the editors have
    // saved.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(QStringLiteral("Не удалось создать временную папку для рисунков карты."));
    // Every object is made before the first is written.
    std::vector<BackgroundEditor> editors;
    std::vector<QString> paths;
    for (const PlannedObject& planned : planObjects(map, obfPath, layers)) {
        const MadeObject made = makeObject(map, pictures, planned, scratch.path(), tmxPath);
        // The reference holds for this pass only; the next emplace_back may move the editors.
        BackgroundEditor& editor = editors.emplace_back();
        editor.loadPicture(made.picture);
        editor.setFramesAcross(made.across);
        editor.setFramesDown(made.down);
        editor.setMapSize(map.columns, map.rows);
        for (int r = 0; r < map.rows; ++r)
            for (int c = 0; c < map.columns; ++c)
                editor.setCell(c, r, made.cells[size_t(r) * size_t(map.columns) + size_t(c)]);
        paths.push_back(made.obfPath);
    }
    TmxImport result;
    result.leftOut = map.leftOut;
    for (size_t i = 0; i < editors.size(); ++i) {
        const QFileInfo obf(paths[i]);
        editors[i].saveTo(paths[i], obf.absolutePath());
        const QString base = obf.absolutePath() + QLatin1Char('/') + obf.completeBaseName();
        result.objects << obf.absoluteFilePath();
        result.written << obf.absoluteFilePath() << base + QStringLiteral(".png") << base + QStringLiteral(".bmp");
    }
    return result;
}

// A picture already in the map's folder is used where it is. Otherwise the copy takes the map's
// name: rocks.PNG from elsewhere, exported to cave.tmx, becomes cave.png.
QString tmxPicturePath(const BackgroundEditor& editor, const QString& tmxPath)
{
    const QFileInfo tmx(tmxPath);
    const QFileInfo picture(editor.picturePath());
    if (picture.absolutePath() == tmx.absolutePath())
        return picture.absoluteFilePath();
    const QString suffix = picture.suffix().isEmpty() ? QStringLiteral("png") : picture.suffix().toLower();
    return tmx.absolutePath() + QLatin1Char('/') + tmx.completeBaseName() + QLatin1Char('.') + suffix;
}

QStringList exportTmx(const BackgroundEditor& editor, const QString& tmxPath, bool replacePicture)
{
    if (!editor.hasPicture())
        throw KarventoError(QStringLiteral("У карты нет рисунка: выгружать в Tiled нечего."));
    const QSize size = editor.picture().size();
    const int fw = editor.fragmentWidth();
    const int fh = editor.fragmentHeight();
    // Rounded sizes can overrun the edge: 30 pixels in 4 parts give fragments of 8, and only 3
    // whole ones fit. Tiled would then number the tiles differently.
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
    const QString picturePath = tmxPicturePath(editor, tmxPath);
    TmxTileset tileset;
    tileset.tileWidth = fw;
    tileset.tileHeight = fh;
    tileset.picture = QFileInfo(picturePath).fileName();
    tileset.pictureSize = size;
    tileset.columns = editor.framesAcross();
    tileset.tileCount = editor.framesAcross() * editor.framesDown();
    map.tilesets.push_back(tileset);
    TmxLayer layer;
    layer.name = QStringLiteral("Фон");
    for (const int cell : editor.toObf(QString()).cells) {
        // The count so far is this cell's index: 11 with 5 columns is row 3, column 2 in the
        // message.
        const size_t i = layer.gids.size();
        if (cell > editor.fragmentCount()) {
            throw KarventoError(QStringLiteral("В клетке (строка %1, столбец %2) фрагмент %3, а рисунок разрезан только на %4: "
                                               "в Tiled такого тайла не будет.")
                                    .arg(static_cast<int>(i) / map.columns + 1)
                                    .arg(static_cast<int>(i) % map.columns + 1)
                                    .arg(cell)
                                    .arg(editor.fragmentCount()));
        }
        layer.gids.push_back(quint32(std::max(cell, 0)));
    }
    map.layers.push_back(std::move(layer));
    // Encoded before the first write, so an error here or above leaves the disk untouched.
    const QByteArray tmx = tmxBytes(map);

    QStringList written{tmxPath};
    if (QFileInfo(picturePath).absoluteFilePath() != QFileInfo(editor.picturePath()).absoluteFilePath()) {
        QFile source(editor.picturePath());
        if (!source.open(QIODevice::ReadOnly))
            throw KarventoError(QStringLiteral("Не удалось прочитать рисунок карты «%1».").arg(editor.picturePath()));
        const QByteArray bytes = source.readAll();
        QFile existing(picturePath);
        // A file with the same bytes is accepted and written again; one that cannot be opened
        // counts as different.
        if (!replacePicture && existing.exists() && (!existing.open(QIODevice::ReadOnly) || existing.readAll() != bytes)) {
            throw KarventoError(QStringLiteral("Рядом с картой уже есть другой рисунок «%1»: карта ссылалась бы на него. "
                                               "Переименуйте его или выберите для карты другое имя.")
                                    .arg(QDir::toNativeSeparators(picturePath)));
        }
        writeFileAtomically(picturePath, bytes);
        written << picturePath;
    }
    // The map goes last, so a failed picture copy leaves no new map pointing to a missing picture.
    writeFileAtomically(tmxPath, tmx);
    return written;
}

QStringList exportObfAsTmx(const QString& obfPath, const QString& tmxPath, bool replacePicture)
{
    BackgroundEditor editor;
    if (!editor.openFile(obfPath, QFileInfo(obfPath).absolutePath()))
        throw KarventoError(QStringLiteral("Файл «%1» — не фоновый объект: первая строка не «fon».").arg(obfPath));
    return exportTmx(editor, tmxPath, replacePicture);
}

} // namespace karvento
