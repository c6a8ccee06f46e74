/*
 * Turns the XML of a Tiled map into a checked TmxMap, and a TmxMap back into XML. Reading first
 * builds a whole XmlElement tree, then TmxReader walks it: map attributes, tilesets and their
 * pictures, layers, and last the cells. That order matters, because tilesets are compared with the
 * map's tile size, layers with its columns and rows, and cells with the sorted tilesets. A failed
 * check throws KarventoError, so a caller gets a finished map or none. Writing needs no tree: it
 * checks the layers' cell counts, then streams the tilesets and the layers as CSV.
 */
#include "formats/tmx_format.h"

#include "files/line_file.h"
#include "files/safe_save.h"
#include "formats/picture_format.h"
#include "formats/picture_reading.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <memory>

namespace karvento {

FileFormat tmxFileFormat() { return {QStringLiteral("карта Tiled (*.tmx)"), QStringLiteral("tmx")}; }

int tmxTilesAlong(int side, int tileSide)
{
    // A tileSide of 0 would divide by zero below.
    if (side < 1 || tileSide < 1)
        return 0;
    // Rounds down, so a leftover strip is dropped: 97 / 32 gives 3 tiles, and 97 / 3 = 32.33
    // rounds to 32, so the answer is 3. A side of 100 also gives 3, but 33.33 rounds to 33, not
    // 32, and the answer is 0.
    const int tiles = side / tileSide;
    if (tiles < 1 || tiles > capacity::tileGridSide)
        return 0;
    // The map editor cuts `tiles` fragments of side / tiles, rounded; only
    // when that is the tile size do both number the same pixels alike.
    return roundHalfEven(static_cast<double>(side) / tiles) == tileSide ? tiles : 0;
}

namespace {

// A map is at most 100 × 100 cells; anything far larger is no map of ours.
constexpr qint64 maxTmxFileBytes = 4 * 1024 * 1024;
// Tiled nests a map at most a few levels deep (map, group, layer, data,
// chunk, tile) plus the groups a user makes. Far deeper nesting is hostile:
// besides the memory, freeing the tree would recurse once per level.
constexpr int maxXmlDepth = 64;

// The few elements a map is made of, read whole: the checks then look at the
// map as a tree instead of following the stream.
struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    // Only the characters directly inside this element, joined from as many pieces as the reader
    // delivers; text of a child stays with the child.
    QString text;
    // Owned through pointers, so an element keeps its address when the vector grows; parseXml's
    // stack and the results of all() rely on that.
    std::vector<std::unique_ptr<XmlElement>> children;

    // A missing attribute gives an empty string, the same as an empty one; has() tells them apart.
    QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }
    bool has(const char* key) const { return attributes.hasAttribute(QLatin1String(key)); }
    // Looks at direct children only and keeps document order. The pointers are valid as long as
    // this element lives.
    std::vector<const XmlElement*> all(const QString& childName) const
    {
        std::vector<const XmlElement*> found;
        for (const auto& child : children)
            if (child->name == childName)
                found.push_back(child.get());
        return found;
    }
};

// Builds the tree with a stack of open elements: a start tag becomes a child of the top one and is
// pushed, an end tag pops it. The path serves only the messages.
std::unique_ptr<XmlElement> parseXml(const QByteArray& bytes, const QString& path)
{
    QXmlStreamReader xml(bytes);
    std::unique_ptr<XmlElement> root;
    // Non-owning path from the root to the element being read; the tree itself owns them.
    std::vector<XmlElement*> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<XmlElement>();
            element->name = xml.name().toString();
            element->attributes = xml.attributes();
            // Taken before the move below, which leaves element null.
            XmlElement* raw = element.get();
            // Tested before the push, so 64 nested elements pass and the 65th is refused.
            if (open.size() >= static_cast<size_t>(maxXmlDepth)) {
                throw KarventoError(QStringLiteral("Файл «%1», строка %2: элементы вложены глубже %3 уровней, "
                                                   "а в картах и наборах тайлов Tiled так не бывает.")
                                        .arg(path)
                                        .arg(xml.lineNumber())
                                        .arg(maxXmlDepth));
            }
            // The stack is empty only at the main element, since a second one beside it is an XML
            // error to the reader.
            if (open.empty())
                root = std::move(element);
            else
                open.back()->children.push_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            // The reader reports an end only for a start it has reported, self-closed elements
            // included, so the stack is not empty here.
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back()->text += xml.text();
            break;
        default:
            break;
        }
    }
    // An error also makes atEnd() true, so a broken file leaves the loop normally, perhaps with
    // half a tree, and is caught only here.
    if (xml.hasError() || !root) {
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: это не XML (%3).")
                                .arg(path)
                                .arg(xml.lineNumber())
                                .arg(xml.hasError() ? xml.errorString() : QStringLiteral("файл пуст")));
    }
    return root;
}

// Used for external tilesets, which thereby get the same size and depth limits as a map; messages
// name the tileset's own path.
std::unique_ptr<XmlElement> readXml(const QString& path, const QString& kindOfFile)
{
    return parseXml(readCheckedFile(path, maxTmxFileBytes, kindOfFile), path);
}

// Holds nothing but the path; what is read travels in the TmxMap handed from step to step. Checks
// end in refuse(), which throws, so the code after a check may rely on it.
class TmxReader {
public:
    explicit TmxReader(const QString& path) : path_(path) {}
    TmxMap read(const QByteArray& bytes);

private:
    [[noreturn]] void refuse(const QString& what) const
    {
        throw KarventoError(QStringLiteral("Файл «%1»: %2").arg(path_, what));
    }
    int number(const XmlElement& element, const char* key, int min, int max) const;
    // A missing attribute counts as 0 and is not tested against min and max; one that is present
    // must pass number().
    int optionalNumber(const XmlElement& element, const char* key, int min, int max) const
    {
        return element.has(key) ? number(element, key, min, max) : 0;
    }
    void collectLayers(const XmlElement& parent, bool hidden, TmxMap& map);
    void readLayer(const XmlElement& layer, TmxMap& map);
    TmxTileset readTileset(const XmlElement& reference, const TmxMap& map) const;
    std::vector<quint32> readGids(const XmlElement& layer, int count) const;
    std::vector<quint32> decodeBinary(const XmlElement& data, int count) const;
    void checkCells(TmxMap& map) const;

    // Names the map in messages and gives the folder from which relative tileset and picture paths
    // are resolved.
    QString path_;
};

// A missing attribute reads as empty text, which toInt rejects just as it does fractions, other
// text and values too big for an int, so all of these end in the same message.
int TmxReader::number(const XmlElement& element, const char* key, int min, int max) const
{
    const QString text = element.attribute(key);
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) {
        refuse(QStringLiteral("у элемента <%1> атрибут %2=«%3», а нужно целое число от %4 до %5.")
                   .arg(element.name, QLatin1String(key), briefQuote(text))
                   .arg(min)
                   .arg(max));
    }
    return value;
}

TmxMap TmxReader::read(const QByteArray& bytes)
{
    const auto root = parseXml(bytes, path_);
    if (root->name != QLatin1String("map"))
        refuse(QStringLiteral("это не карта Tiled: главный элемент <%1>, а не <map>.").arg(briefQuote(root->name)));
    const QString orientation = root->attribute("orientation");
    // An absent orientation is empty text and is refused too.
    if (orientation != QLatin1String("orthogonal")) {
        refuse(QStringLiteral("карта с ориентацией «%1», а переносятся только прямоугольные карты (orthogonal).")
                   .arg(briefQuote(orientation)));
    }
    if (root->attribute("infinite") == QLatin1String("1"))
        refuse(QStringLiteral("бесконечная карта, а переносятся только карты заданного размера."));

    TmxMap map;
    // The wide range comes first so that a map that is merely too large gets the message below,
    // with both its sizes and the limits.
    map.columns = number(*root, "width", 1, 1000000);
    map.rows = number(*root, "height", 1, 1000000);
    if (map.columns > capacity::mapColumns || map.rows > capacity::mapRows) {
        refuse(QStringLiteral("карта %1 × %2 клеток, а карта может быть не больше %3 × %4.")
                   .arg(map.columns)
                   .arg(map.rows)
                   .arg(capacity::mapColumns)
                   .arg(capacity::mapRows));
    }
    map.tileWidth = number(*root, "tilewidth", 1, capacity::pictureSide);
    map.tileHeight = number(*root, "tileheight", 1, capacity::pictureSide);

    // readTileset compares with map.tileWidth and map.tileHeight, so these must be set by now.
    for (const XmlElement* reference : root->all(QStringLiteral("tileset")))
        map.tilesets.push_back(readTileset(*reference, map));
    // tilesetOf takes the last tileset that starts at or before an id, which is right only in
    // rising order; the order in the file is not relied on.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
    // After sorting, equal numbers are neighbours, so comparing pairs is enough. With a shared
    // firstgid a cell's tile would have two possible owners.
    for (size_t i = 1; i < map.tilesets.size(); ++i) {
        if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid)
            refuse(QStringLiteral("у двух наборов тайлов один и тот же firstgid=%1.").arg(map.tilesets[i].firstGid));
    }

    collectLayers(*root, false, map);
    // leftOut tells a map without any layers from one where everything was hidden or of another
    // kind.
    if (map.layers.empty()) {
        refuse(map.leftOut.isEmpty()
                   ? QStringLiteral("на карте нет слоёв тайлов.")
                   : QStringLiteral("на карте нет видимых слоёв тайлов (есть только: %1).").arg(map.leftOut.join(QStringLiteral(", "))));
    }
    if (map.tilesets.empty())
        refuse(QStringLiteral("у карты нет набора тайлов."));
    // Comes last because it needs both the layers and the sorted tilesets.
    checkCells(map);
    return map;
}

// Tiled draws the layers of a group in their order, as if the group were not
// there; a hidden group hides its layers.
void TmxReader::collectLayers(const XmlElement& parent, bool hidden, TmxMap& map)
{
    // Document order is drawing order, so layers are appended bottom first, with those of a group
    // in the group's place.
    for (const auto& child : parent.children) {
        const XmlElement& element = *child;
        const QString name = briefQuote(element.attribute("name"));
        const bool isLayer = element.name == QLatin1String("layer");
        const bool isGroup = element.name == QLatin1String("group");
        // Object and image layers are noted for the user; other elements, such as tilesets, are
        // passed over silently.
        if (!isLayer && !isGroup) {
            if (element.name == QLatin1String("objectgroup"))
                map.leftOut << QStringLiteral("слой объектов «%1»").arg(name);
            else if (element.name == QLatin1String("imagelayer"))
                map.leftOut << QStringLiteral("слой картинки «%1»").arg(name);
            continue;
        }
        const QString kind = isGroup ? QStringLiteral("группа слоёв") : QStringLiteral("слой");
        // Text that is not a number converts to 0.0 and is refused as well.
        if (element.has("opacity") && element.attribute("opacity").toDouble() != 1.0)
            refuse(QStringLiteral("%1 «%2» полупрозрачный (opacity %3), а фоновый объект рисуется без прозрачности слоя.")
                       .arg(kind, name, briefQuote(element.attribute("opacity"))));
        // An offset of 0 passes like a missing one. A fractional offset is refused inside
        // number(), which takes integers only.
        if (optionalNumber(element, "offsetx", -1000000, 1000000) != 0
            || optionalNumber(element, "offsety", -1000000, 1000000) != 0)
            refuse(QStringLiteral("%1 «%2» сдвинут (offsetx, offsety), а фоновый объект лежит по клеткам карты.").arg(kind, name));
        if (element.has("tintcolor"))
            refuse(QStringLiteral("%1 «%2» подкрашен (tintcolor), а фоновый объект рисуется без подкраски.").arg(kind, name));
        // Hiding is inherited: a layer marked visible inside a hidden group still counts as
        // hidden. Without the attribute the element is shown.
        const bool layerHidden = hidden || element.attribute("visible") == QLatin1String("0");
        if (isGroup) {
            // A hidden group is walked too, so that its layers are named in leftOut. The recursion
            // is bounded by maxXmlDepth.
            collectLayers(element, layerHidden, map);
        } else if (layerHidden) {
            map.leftOut << QStringLiteral("скрытый слой «%1»").arg(name);
        } else {
            readLayer(element, map);
        }
    }
}

void TmxReader::readLayer(const XmlElement& layer, TmxMap& map)
{
    // Equal sizes let a cell's index be split into row and column with map.columns alone, as
    // checkCells does.
    if (number(layer, "width", 1, capacity::mapColumns) != map.columns
        || number(layer, "height", 1, capacity::mapRows) != map.rows)
        refuse(QStringLiteral("размер слоя «%1» не совпадает с размером карты.").arg(briefQuote(layer.attribute("name"))));
    TmxLayer read;
    read.name = layer.attribute("name");
    read.gids = readGids(layer, map.columns * map.rows);
    map.layers.push_back(std::move(read));
}

// firstgid belongs to the map's own element, while the rest comes from the external file if source
// names one, else from the same element. The sizes of map must already be filled in.
TmxTileset TmxReader::readTileset(const XmlElement& reference, const TmxMap& map) const
{
    TmxTileset result;
    // 1 << 28 is the value of the lowest flag bit, hexagonal120; ids with the flags cleared stay
    // below it.
    result.firstGid = static_cast<quint32>(number(reference, "firstgid", 1, 1 << 28));
    const XmlElement* tileset = &reference;
    QString baseFolder = QFileInfo(path_).absolutePath();
    // Must outlive the uses of tileset and images below, which point into this tree.
    std::unique_ptr<XmlElement> external;
    if (reference.has("source")) {
        const QString tsxPath = QDir(baseFolder).absoluteFilePath(reference.attribute("source"));
        if (!QFileInfo(tsxPath).isFile())
            refuse(QStringLiteral("файл набора тайлов «%1» не найден.").arg(tsxPath));
        external = readXml(tsxPath, QStringLiteral("набор тайлов"));
        if (external->name != QLatin1String("tileset"))
            refuse(QStringLiteral("«%1» — не набор тайлов: главный элемент <%2>.").arg(tsxPath, briefQuote(external->name)));
        tileset = external.get();
        // A picture is sought from the file that names it: for a tileset sets/a.tsx with the
        // source img/a.png that is sets/img/a.png, wherever the map lies.
        baseFolder = QFileInfo(tsxPath).absolutePath();
    }
    result.name = tileset->attribute("name");
    const QString shown = briefQuote(result.name);
    const auto images = tileset->all(QStringLiteral("image"));
    // In a tileset of separate pictures the images sit inside tile elements, so all() finds none
    // directly under the tileset.
    if (images.size() != 1 || !images.front()->has("source")) {
        refuse(QStringLiteral("набор тайлов «%1» собран из отдельных картинок, а фрагменты карты вырезаются из одного "
                              "рисунка: соберите тайлы в один рисунок (в Tiled: новый набор «На основе изображения»).")
                   .arg(shown));
    }
    result.tileWidth = number(*tileset, "tilewidth", 1, capacity::pictureSide);
    result.tileHeight = number(*tileset, "tileheight", 1, capacity::pictureSide);
    if (result.tileWidth != map.tileWidth || result.tileHeight != map.tileHeight) {
        refuse(QStringLiteral("тайлы набора «%1» %2 × %3 точек, а клетки карты %4 × %5: размеры должны совпадать.")
                   .arg(shown)
                   .arg(result.tileWidth)
                   .arg(result.tileHeight)
                   .arg(map.tileWidth)
                   .arg(map.tileHeight));
    }
    result.margin = optionalNumber(*tileset, "margin", 0, capacity::pictureSide);
    result.spacing = optionalNumber(*tileset, "spacing", 0, capacity::pictureSide);
    const XmlElement& image = *images.front();
    if (image.has("trans")) {
        // Tiled writes the key as six hex digits, older versions with a "#".
        QString key = image.attribute("trans");
        if (key.startsWith(QLatin1Char('#')))
            key.remove(0, 1);
        bool ok = false;
        const uint rgb = key.toUInt(&ok, 16);
        // The length is tested as well, because toUInt would accept a shorter number such as fff.
        if (!ok || key.size() != 6)
            refuse(QStringLiteral("у рисунка набора тайлов «%1» прозрачный цвет trans=«%2», а нужен цвет вида ff00ff.")
                       .arg(shown, briefQuote(image.attribute("trans"))));
        // QColor ignores the alpha of a QRgb and makes the colour opaque, so ff00ff becomes red
        // 255, green 0, blue 255.
        result.transparent = QColor(QRgb(rgb));
    }
    result.picture = QDir(baseFolder).absoluteFilePath(image.attribute("source"));
    if (!QFileInfo::exists(result.picture))
        refuse(QStringLiteral("рисунок набора тайлов «%1» не найден.").arg(result.picture));
    // The tile counts below come from the real picture size; the tileset's own columns and
    // tilecount attributes are not consulted.
    result.pictureSize = PictureReader(result.picture, "").size();
    // Tiled cuts from the margin at the left and top, a tile and a spacing at
    // a time, as long as a whole tile fits.
    const auto along = [&](int side, int tile) {
        // Spacing lies only between tiles, so one more is added to let the last tile count as tile
        // plus spacing. With side 100, margin 2, spacing 1 and tile 32, room is 99 and 99 / 33
        // gives 3 tiles.
        const int room = side - result.margin + result.spacing;
        // A margin wider than the picture makes room negative; returning 0 keeps two negative
        // counts from multiplying into a positive tileCount.
        return room < tile + result.spacing ? 0 : room / (tile + result.spacing);
    };
    result.columns = along(result.pictureSize.width(), result.tileWidth);
    const int rows = along(result.pictureSize.height(), result.tileHeight);
    result.tileCount = result.columns * rows;
    // Past this check columns is at least 1, which tileOrigin needs for its division.
    if (result.tileCount == 0) {
        refuse(QStringLiteral("в рисунке «%1» размером %2 × %3 не помещается ни одного тайла %4 × %5 точек "
                              "(поля %6, промежутки %7).")
                   .arg(result.picture)
                   .arg(result.pictureSize.width())
                   .arg(result.pictureSize.height())
                   .arg(result.tileWidth)
                   .arg(result.tileHeight)
                   .arg(result.margin)
                   .arg(result.spacing));
    }
    return result;
}

// Looks at each cell that is not empty and throws at the first one that cannot be drawn; it
// changes nothing in the map.
void TmxReader::checkCells(TmxMap& map) const
{
    for (const TmxLayer& layer : map.layers) {
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            const quint32 gid = layer.gids[i] & ~tmx_flag::all;
            // The flags are already masked off, so an empty cell that carries flags is still
            // empty.
            if (gid == 0)
                continue;
            // Counted from 1 for the user: with 10 columns, index 23 is row 3, column 4.
            const int row = static_cast<int>(i) / map.columns + 1;
            const int column = static_cast<int>(i) % map.columns + 1;
            const QString where = QStringLiteral("на слое «%1» в клетке (строка %2, столбец %3)")
                                      .arg(briefQuote(layer.name))
                                      .arg(row)
                                      .arg(column);
            if (layer.gids[i] & tmx_flag::hexagonal120)
                refuse(QStringLiteral("%1 тайл повёрнут на 120°, как на шестиугольной карте.").arg(where));
            // The diagonal flag swaps x and y, which would make a 16 × 32 tile 32 × 16. Plain
            // horizontal and vertical flips keep the size and pass.
            if ((layer.gids[i] & tmx_flag::diagonal) && map.tileWidth != map.tileHeight)
                refuse(QStringLiteral("%1 тайл повёрнут на 90°, а тайлы %2 × %3 точек не квадратные: повёрнутый "
                                      "не ляжет в клетку.")
                           .arg(where)
                           .arg(map.tileWidth)
                           .arg(map.tileHeight));
            const TmxTileset* tileset = map.tilesetOf(gid);
            // The subtraction cannot wrap, as tilesetOf returns only a tileset with firstGid <=
            // gid. Ids may fall in a gap: with 4 tiles from 1 and the next tileset from 10, id 7
            // finds the first one, and 7 - 1 = 6 is refused.
            if (!tileset || gid - tileset->firstGid >= static_cast<quint32>(tileset->tileCount)) {
                refuse(QStringLiteral("%1 тайл %2, которого нет ни в одном наборе тайлов%3.")
                           .arg(where)
                           .arg(gid)
                           .arg(tileset ? QStringLiteral(" (в наборе «%1» номера от %2 до %3)")
                                              .arg(briefQuote(tileset->name))
                                              .arg(tileset->firstGid)
                                              .arg(tileset->firstGid + static_cast<quint32>(tileset->tileCount) - 1)
                                        : QString()));
            }
        }
    }
}

// Returns exactly count ids with their flags, whichever encoding the layer uses; any other number
// of cells is refused.
std::vector<quint32> TmxReader::readGids(const XmlElement& layer, int count) const
{
    const auto datas = layer.all(QStringLiteral("data"));
    if (datas.size() != 1)
        refuse(QStringLiteral("у слоя «%1» нет данных <data>.").arg(briefQuote(layer.attribute("name"))));
    const XmlElement& data = *datas.front();
    if (!data.all(QStringLiteral("chunk")).empty())
        refuse(QStringLiteral("данные слоя разбиты на куски (chunk), как у бесконечной карты."));
    const QString encoding = data.attribute("encoding");
    std::vector<quint32> gids;
    gids.reserve(static_cast<size_t>(count));
    if (encoding == QLatin1String("csv")) {
        // A comma after the last number adds an empty part, so the count no longer matches.
        const QStringList parts = data.text.split(QLatin1Char(','));
        if (parts.size() != count)
            refuse(QStringLiteral("в данных слоя %1 чисел, а клеток %2.").arg(parts.size()).arg(count));
        for (const QString& part : parts) {
            bool ok = false;
            // Trimming removes the line breaks between rows. The number is read as unsigned
            // because a horizontal flip sets the top bit, beyond the range of int.
            const quint32 gid = part.trimmed().toUInt(&ok);
            if (!ok)
                refuse(QStringLiteral("в данных слоя «%1» — не номер тайла.").arg(briefQuote(part.trimmed())));
            gids.push_back(gid);
        }
        return gids;
    }
    if (encoding == QLatin1String("base64"))
        return decodeBinary(data, count);
    if (!encoding.isEmpty())
        refuse(QStringLiteral("данные слоя в кодировке «%1», а читаются csv и base64.").arg(briefQuote(encoding)));
    // No encoding: one <tile gid="…"/> a cell.
    const auto tiles = data.all(QStringLiteral("tile"));
    if (static_cast<int>(tiles.size()) != count)
        refuse(QStringLiteral("в данных слоя %1 тайлов, а клеток %2.").arg(tiles.size()).arg(count));
    for (const XmlElement* tile : tiles) {
        bool ok = true;
        // A tile element without gid is an empty cell; ok starts as true for that case.
        gids.push_back(tile->has("gid") ? tile->attribute("gid").toUInt(&ok) : 0u);
        if (!ok)
            refuse(QStringLiteral("в данных слоя «%1» — не номер тайла.").arg(briefQuote(tile->attribute("gid"))));
    }
    return gids;
}

// Takes base64 text, packed or not, to four bytes a cell, and checks the length once for both
// ways.
std::vector<quint32> TmxReader::decodeBinary(const XmlElement& data, int count) const
{
    // Some writers wrap the text in lines; the breaks are no part of it.
    QByteArray text = data.text.toLatin1();
    text.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    // Strict decoding stops at any foreign character, which is why the whitespace had to go first.
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        refuse(QStringLiteral("данные слоя — не base64."));
    const QString compression = data.attribute("compression");
    const qsizetype expected = static_cast<qsizetype>(count) * 4;
    QByteArray raw;
    if (compression.isEmpty()) {
        raw = *decoded;
    } else if (compression == QLatin1String("zlib") || compression == QLatin1String("gzip")) {
        // zlib itself for both: Qt's qUncompress wants a size before the
        // zlib stream and knows no gzip. The output stops one byte past the
        // map's size, so a stream that unpacks to far more costs nothing.
        z_stream stream{};
        // 15 is zlib's largest window; adding 16 tells zlib to expect a gzip header instead of its
        // own.
        const int window = compression == QLatin1String("zlib") ? 15 : 15 + 16;
        if (inflateInit2(&stream, window) != Z_OK)
            refuse(QStringLiteral("не удалось начать распаковку данных слоя."));
        // For 100 × 100 cells expected is 40000 and the buffer 40001 bytes, so overlong data shows
        // as a size of 40001.
        raw.resize(expected + 1);
        // zlib's field is not const, but inflate only reads the input; decoded must stay alive
        // until the call is done.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(decoded.decoded.constData()));
        stream.avail_in = static_cast<uInt>(decoded.decoded.size());
        stream.next_out = reinterpret_cast<Bytef*>(raw.data());
        stream.avail_out = static_cast<uInt>(raw.size());
        // All input and all output room are given at once, so a single call with Z_FINISH
        // suffices.
        const int result = inflate(&stream, Z_FINISH);
        const qsizetype produced = raw.size() - static_cast<qsizetype>(stream.avail_out);
        // Has to come before the refusals below, which throw and would otherwise leak zlib's
        // state.
        inflateEnd(&stream);
        // Z_BUF_ERROR with the extra byte filled means too much data, not damage, and goes on to
        // the size check, which names the byte counts. With less output it means that the stream
        // breaks off early.
        if (result != Z_STREAM_END && !(result == Z_BUF_ERROR && produced > expected))
            refuse(QStringLiteral("данные слоя повреждены: сжатие %1 не распаковывается.").arg(compression));
        raw.resize(produced);
    } else {
        refuse(QStringLiteral("данные слоя сжаты методом «%1», а читаются только zlib и gzip.").arg(briefQuote(compression)));
    }
    if (raw.size() != expected)
        refuse(QStringLiteral("в данных слоя %1 байт, а на %2 клеток нужно %3.").arg(raw.size()).arg(count).arg(expected));
    std::vector<quint32> gids;
    gids.reserve(static_cast<size_t>(count));
    const auto* bytes = reinterpret_cast<const uchar*>(raw.constData());
    for (int i = 0; i < count; ++i) {
        const uchar* b = bytes + static_cast<size_t>(i) * 4;
        // The ids are stored lowest byte first, and assembling them by hand works on any
        // processor: 01 00 00 80 gives 0x80000001, tile 1 flipped horizontally. The casts keep the
        // top byte from being shifted into the sign of an int.
        gids.push_back(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
    }
    return gids;
}

} // namespace

TmxMap readTmx(const QString& path)
{
    return TmxReader(path).read(readCheckedFile(path, maxTmxFileBytes, QStringLiteral("карту Tiled")));
}

TmxMap readTmxBytes(const QByteArray& bytes, const QString& path)
{
    // These bytes did not pass through readCheckedFile, so the size limit is applied here.
    if (bytes.size() > maxTmxFileBytes)
        throw KarventoError(QStringLiteral("Файл «%1»: в нём %2 байт, а карта Tiled может быть не больше %3.")
                                .arg(path)
                                .arg(bytes.size())
                                .arg(maxTmxFileBytes));
    return TmxReader(path).read(bytes);
}

// Needs columns above 0. With margin 2, spacing 1, tiles of 32 × 32 and 3 columns, id 4 is column
// 1, row 1 and lies at (35, 35).
QPoint TmxTileset::tileOrigin(int id) const
{
    return {margin + (id % columns) * (tileWidth + spacing), margin + (id / columns) * (tileHeight + spacing)};
}

// Needs tilesets in rising order: the last one starting at or before gid wins. The tile count is
// not looked at, so the caller must check the upper end. The pointer goes into tilesets and holds
// only while that vector is unchanged.
const TmxTileset* TmxMap::tilesetOf(quint32 gid) const
{
    const TmxTileset* found = nullptr;
    for (const TmxTileset& tileset : tilesets)
        if (tileset.firstGid <= gid)
            found = &tileset;
    return found;
}

QByteArray tmxBytes(const TmxMap& map)
{
    // Negative sizes are raised to 0, or they would turn into huge unsigned numbers.
    const size_t cells = static_cast<size_t>(std::max(map.rows, 0)) * static_cast<size_t>(std::max(map.columns, 0));
    for (const TmxLayer& layer : map.layers) {
        // Checked before anything is written, so the indexing of gids in the CSV loop stays in
        // range. A map without layers passes whatever its size.
        if (map.columns < 1 || map.rows < 1 || layer.gids.size() != cells) {
            throw KarventoError(QStringLiteral("Карта %1 × %2 не совпадает с числом клеток слоя «%3» (%4).")
                                    .arg(map.columns)
                                    .arg(map.rows)
                                    .arg(layer.name)
                                    .arg(layer.gids.size()));
        }
    }
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("map"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.8"));
    xml.writeAttribute(QStringLiteral("orientation"), QStringLiteral("orthogonal"));
    xml.writeAttribute(QStringLiteral("renderorder"), QStringLiteral("right-down"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(map.columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(map.rows));
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(map.tileWidth));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(map.tileHeight));
    xml.writeAttribute(QStringLiteral("infinite"), QStringLiteral("0"));
    // Layers are numbered from 1 below, so the next free id is their count plus one.
    xml.writeAttribute(QStringLiteral("nextlayerid"), QString::number(map.layers.size() + 1));
    xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));

    for (const TmxTileset& tileset : map.tilesets) {
        xml.writeStartElement(QStringLiteral("tileset"));
        xml.writeAttribute(QStringLiteral("firstgid"), QString::number(tileset.firstGid));
        // A nameless tileset takes its picture's file name without the last suffix: ground.png
        // gives ground.
        xml.writeAttribute(QStringLiteral("name"), tileset.name.isEmpty() ? QFileInfo(tileset.picture).completeBaseName()
                                                                          : tileset.name);
        xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(tileset.tileWidth));
        xml.writeAttribute(QStringLiteral("tileheight"), QString::number(tileset.tileHeight));
        // Zero spacing and margin are left out; the reader takes a missing one as 0.
        if (tileset.spacing)
            xml.writeAttribute(QStringLiteral("spacing"), QString::number(tileset.spacing));
        if (tileset.margin)
            xml.writeAttribute(QStringLiteral("margin"), QString::number(tileset.margin));
        xml.writeAttribute(QStringLiteral("tilecount"), QString::number(tileset.tileCount));
        xml.writeAttribute(QStringLiteral("columns"), QString::number(tileset.columns));
        // The attributes that follow belong to image until the next element begins. An empty
        // element needs no end call, so the writeEndElement below closes the tileset.
        xml.writeEmptyElement(QStringLiteral("image"));
        xml.writeAttribute(QStringLiteral("source"), QDir::fromNativeSeparators(tileset.picture));
        // name() gives #rrggbb, and mid(1) drops the leading sign.
        if (tileset.transparent.isValid())
            xml.writeAttribute(QStringLiteral("trans"), tileset.transparent.name().mid(1));
        xml.writeAttribute(QStringLiteral("width"), QString::number(tileset.pictureSize.width()));
        xml.writeAttribute(QStringLiteral("height"), QString::number(tileset.pictureSize.height()));
        xml.writeEndElement(); // tileset
    }

    for (size_t l = 0; l < map.layers.size(); ++l) {
        const TmxLayer& layer = map.layers[l];
        xml.writeStartElement(QStringLiteral("layer"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(l + 1));
        xml.writeAttribute(QStringLiteral("name"), layer.name);
        xml.writeAttribute(QStringLiteral("width"), QString::number(map.columns));
        xml.writeAttribute(QStringLiteral("height"), QString::number(map.rows));
        xml.writeStartElement(QStringLiteral("data"));
        xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
        QString csv = QStringLiteral("\n");
        for (int r = 0; r < map.rows; ++r) {
            for (int c = 0; c < map.columns; ++c) {
                // The whole 32-bit value is written, flags included: tile 1 flipped horizontally
                // becomes 2147483649.
                csv += QString::number(layer.gids[static_cast<size_t>(r) * map.columns + c]);
                // A comma follows each number but the very last, also at the ends of rows, so
                // splitting at commas gives back exactly one part a cell. Two rows of two read
                // 1,2, and then 3,4.
                if (r + 1 < map.rows || c + 1 < map.columns)
                    csv += QLatin1Char(',');
            }
            csv += QLatin1Char('\n');
        }
        xml.writeCharacters(csv);
        xml.writeEndElement(); // data
        xml.writeEndElement(); // layer
    }
    xml.writeEndElement(); // map
    xml.writeEndDocument();
    return bytes;
}

// The bytes are complete before the file is touched, so a map refused by tmxBytes leaves an
// existing file as it was.
void writeTmx(const QString& path, const TmxMap& map) { writeFileAtomically(path, tmxBytes(map)); }

} // namespace karvento
