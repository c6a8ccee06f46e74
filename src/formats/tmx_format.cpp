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

#include <memory>

namespace karvento {

FileFormat tmxFileFormat() { return {QStringLiteral("карта Tiled (*.tmx)"), QStringLiteral("tmx")}; }

int tmxTilesAlong(int side, int tileSide)
{
    if (side < 1 || tileSide < 1)
        return 0;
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
    QString text;
    std::vector<std::unique_ptr<XmlElement>> children;

    QString attribute(const char* key) const { return attributes.value(QLatin1String(key)).toString(); }
    bool has(const char* key) const { return attributes.hasAttribute(QLatin1String(key)); }
    std::vector<const XmlElement*> all(const QString& childName) const
    {
        std::vector<const XmlElement*> found;
        for (const auto& child : children)
            if (child->name == childName)
                found.push_back(child.get());
        return found;
    }
};

std::unique_ptr<XmlElement> parseXml(const QByteArray& bytes, const QString& path)
{
    QXmlStreamReader xml(bytes);
    std::unique_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<XmlElement>();
            element->name = xml.name().toString();
            element->attributes = xml.attributes();
            XmlElement* raw = element.get();
            if (open.size() >= static_cast<size_t>(maxXmlDepth)) {
                throw KarventoError(QStringLiteral("Файл «%1», строка %2: элементы вложены глубже %3 уровней, "
                                                   "а в картах и наборах тайлов Tiled так не бывает.")
                                        .arg(path)
                                        .arg(xml.lineNumber())
                                        .arg(maxXmlDepth));
            }
            if (open.empty())
                root = std::move(element);
            else
                open.back()->children.push_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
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
    if (xml.hasError() || !root) {
        throw KarventoError(QStringLiteral("Файл «%1», строка %2: это не XML (%3).")
                                .arg(path)
                                .arg(xml.lineNumber())
                                .arg(xml.hasError() ? xml.errorString() : QStringLiteral("файл пуст")));
    }
    return root;
}

std::unique_ptr<XmlElement> readXml(const QString& path, const QString& kindOfFile)
{
    return parseXml(readCheckedFile(path, maxTmxFileBytes, kindOfFile), path);
}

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
    void readTileset(const XmlElement& reference, TmxMap& map);
    std::vector<quint32> readGids(const XmlElement& layer, int count) const;
    std::vector<quint32> decodeBinary(const XmlElement& data, int count) const;

    QString path_;
    quint32 firstGid_ = 1;
};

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
    if (orientation != QLatin1String("orthogonal")) {
        refuse(QStringLiteral("карта с ориентацией «%1», а переносятся только прямоугольные карты (orthogonal).")
                   .arg(briefQuote(orientation)));
    }
    if (root->attribute("infinite") == QLatin1String("1"))
        refuse(QStringLiteral("бесконечная карта, а переносятся только карты заданного размера."));

    TmxMap map;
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

    int layerCount = 0;
    const XmlElement* tileLayer = nullptr;
    for (const auto& child : root->children) {
        if (child->name == QLatin1String("layer"))
            tileLayer = child.get();
        if (child->name == QLatin1String("layer") || child->name == QLatin1String("objectgroup")
            || child->name == QLatin1String("imagelayer") || child->name == QLatin1String("group"))
            ++layerCount;
    }
    if (layerCount != 1 || !tileLayer) {
        refuse(layerCount == 0 ? QStringLiteral("на карте нет слоёв, а переносится карта с одним слоем тайлов.")
               : layerCount == 1
                   ? QStringLiteral("единственный слой карты — не слой тайлов, а переносится карта с одним слоем тайлов.")
                   : QStringLiteral("на карте %1 слоя (слоёв), а переносится карта с одним слоем тайлов.").arg(layerCount));
    }
    const auto tilesets = root->all(QStringLiteral("tileset"));
    if (tilesets.size() != 1) {
        refuse(tilesets.empty() ? QStringLiteral("у карты нет набора тайлов.")
                                : QStringLiteral("у карты %1 набора (наборов) тайлов, а переносится карта с одним набором.")
                                      .arg(tilesets.size()));
    }
    readTileset(*tilesets.front(), map);

    if (number(*tileLayer, "width", 1, capacity::mapColumns) != map.columns
        || number(*tileLayer, "height", 1, capacity::mapRows) != map.rows)
        refuse(QStringLiteral("размер слоя не совпадает с размером карты."));
    const int count = map.columns * map.rows;
    const std::vector<quint32> gids = readGids(*tileLayer, count);
    const int tileCount = tmxTilesAlong(map.pictureSize.width(), map.tileWidth)
                          * tmxTilesAlong(map.pictureSize.height(), map.tileHeight);
    map.cells.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const quint32 gid = gids[static_cast<size_t>(i)];
        const int row = i / map.columns + 1;
        const int column = i % map.columns + 1;
        // The top four bits are Tiled's flips: horizontal, vertical, diagonal
        // and the hexagonal turn.
        if (gid & 0xF0000000u) {
            refuse(QStringLiteral("тайл в клетке (строка %1, столбец %2) отражён или повёрнут, а такие тайлы не "
                                  "переносятся: на карте фрагменты рисуются только как есть.")
                       .arg(row)
                       .arg(column));
        }
        if (gid == 0) {
            map.cells.push_back(0);
            continue;
        }
        if (gid < firstGid_ || gid - firstGid_ >= static_cast<quint32>(tileCount)) {
            refuse(QStringLiteral("в клетке (строка %1, столбец %2) тайл %3, которого нет в наборе тайлов "
                                  "(в нём номера от %4 до %5).")
                       .arg(row)
                       .arg(column)
                       .arg(gid)
                       .arg(firstGid_)
                       .arg(firstGid_ + static_cast<quint32>(tileCount) - 1));
        }
        map.cells.push_back(static_cast<int>(gid - firstGid_) + 1);
    }
    return map;
}

void TmxReader::readTileset(const XmlElement& reference, TmxMap& map)
{
    firstGid_ = static_cast<quint32>(number(reference, "firstgid", 1, 1 << 28));
    const XmlElement* tileset = &reference;
    QString baseFolder = QFileInfo(path_).absolutePath();
    std::unique_ptr<XmlElement> external;
    if (reference.has("source")) {
        const QString tsxPath = QDir(baseFolder).absoluteFilePath(reference.attribute("source"));
        if (!QFileInfo(tsxPath).isFile())
            refuse(QStringLiteral("файл набора тайлов «%1» не найден.").arg(tsxPath));
        external = readXml(tsxPath, QStringLiteral("набор тайлов"));
        if (external->name != QLatin1String("tileset"))
            refuse(QStringLiteral("«%1» — не набор тайлов: главный элемент <%2>.").arg(tsxPath, briefQuote(external->name)));
        tileset = external.get();
        baseFolder = QFileInfo(tsxPath).absolutePath();
    }
    const auto images = tileset->all(QStringLiteral("image"));
    if (images.size() != 1 || !images.front()->has("source")) {
        refuse(QStringLiteral("у набора тайлов нет общего рисунка (набор из отдельных картинок), а фрагменты карты "
                              "вырезаются из одного рисунка PNG."));
    }
    if ((tileset->has("margin") && tileset->attribute("margin") != QLatin1String("0"))
        || (tileset->has("spacing") && tileset->attribute("spacing") != QLatin1String("0"))) {
        refuse(QStringLiteral("в рисунке набора тайлов есть поля или промежутки между тайлами (margin, spacing), "
                              "а фрагменты режутся из рисунка вплотную."));
    }
    const int tileWidth = number(*tileset, "tilewidth", 1, capacity::pictureSide);
    const int tileHeight = number(*tileset, "tileheight", 1, capacity::pictureSide);
    if (tileWidth != map.tileWidth || tileHeight != map.tileHeight) {
        refuse(QStringLiteral("тайлы набора %1 × %2 точек, а клетки карты %3 × %4: размеры должны совпадать.")
                   .arg(tileWidth)
                   .arg(tileHeight)
                   .arg(map.tileWidth)
                   .arg(map.tileHeight));
    }
    if (images.front()->has("trans")) {
        refuse(QStringLiteral("у рисунка набора тайлов задан прозрачный цвет (trans), а фрагменты берутся из рисунка "
                              "как есть: сделайте этот цвет прозрачным в самом PNG."));
    }
    map.picture = QDir(baseFolder).absoluteFilePath(images.front()->attribute("source"));
    if (!QFileInfo::exists(map.picture))
        refuse(QStringLiteral("рисунок набора тайлов «%1» не найден.").arg(map.picture));
    map.pictureSize = PictureReader(map.picture, pngImageFormat).size();
    const int across = tmxTilesAlong(map.pictureSize.width(), tileWidth);
    const int down = tmxTilesAlong(map.pictureSize.height(), tileHeight);
    if (across == 0 || down == 0) {
        refuse(QStringLiteral("рисунок «%1» размером %2 × %3 не режется ровно на тайлы %4 × %5 точек: нужно от 1 до %6 "
                              "тайлов в ширину и в высоту, и редактор карт должен разрезать его на те же тайлы, что и Tiled.")
                   .arg(map.picture)
                   .arg(map.pictureSize.width())
                   .arg(map.pictureSize.height())
                   .arg(tileWidth)
                   .arg(tileHeight)
                   .arg(capacity::tileGridSide));
    }
}

std::vector<quint32> TmxReader::readGids(const XmlElement& layer, int count) const
{
    const auto datas = layer.all(QStringLiteral("data"));
    if (datas.size() != 1)
        refuse(QStringLiteral("у слоя нет данных <data>."));
    const XmlElement& data = *datas.front();
    if (!data.all(QStringLiteral("chunk")).empty())
        refuse(QStringLiteral("данные слоя разбиты на куски (chunk), как у бесконечной карты."));
    const QString encoding = data.attribute("encoding");
    std::vector<quint32> gids;
    gids.reserve(static_cast<size_t>(count));
    if (encoding == QLatin1String("csv")) {
        const QStringList parts = data.text.split(QLatin1Char(','));
        if (parts.size() != count)
            refuse(QStringLiteral("в данных слоя %1 чисел, а клеток %2.").arg(parts.size()).arg(count));
        for (const QString& part : parts) {
            bool ok = false;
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
        gids.push_back(tile->has("gid") ? tile->attribute("gid").toUInt(&ok) : 0u);
        if (!ok)
            refuse(QStringLiteral("в данных слоя «%1» — не номер тайла.").arg(briefQuote(tile->attribute("gid"))));
    }
    return gids;
}

std::vector<quint32> TmxReader::decodeBinary(const XmlElement& data, int count) const
{
    // Some writers wrap the text in lines; the breaks are no part of it.
    QByteArray text = data.text.toLatin1();
    text.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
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
        const int window = compression == QLatin1String("zlib") ? 15 : 15 + 16;
        if (inflateInit2(&stream, window) != Z_OK)
            refuse(QStringLiteral("не удалось начать распаковку данных слоя."));
        raw.resize(expected + 1);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(decoded.decoded.constData()));
        stream.avail_in = static_cast<uInt>(decoded.decoded.size());
        stream.next_out = reinterpret_cast<Bytef*>(raw.data());
        stream.avail_out = static_cast<uInt>(raw.size());
        const int result = inflate(&stream, Z_FINISH);
        const qsizetype produced = raw.size() - static_cast<qsizetype>(stream.avail_out);
        inflateEnd(&stream);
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
    if (bytes.size() > maxTmxFileBytes)
        throw KarventoError(QStringLiteral("Файл «%1»: в нём %2 байт, а карта Tiled может быть не больше %3.")
                                .arg(path)
                                .arg(bytes.size())
                                .arg(maxTmxFileBytes));
    return TmxReader(path).read(bytes);
}

QByteArray tmxBytes(const TmxMap& map)
{
    if (map.columns < 1 || map.rows < 1
        || map.cells.size() != static_cast<size_t>(map.rows) * static_cast<size_t>(map.columns)) {
        throw KarventoError(QStringLiteral("Карта %1 × %2 не совпадает с числом клеток (%3).")
                                .arg(map.columns)
                                .arg(map.rows)
                                .arg(map.cells.size()));
    }
    const int across = tmxTilesAlong(map.pictureSize.width(), map.tileWidth);
    const int down = tmxTilesAlong(map.pictureSize.height(), map.tileHeight);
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
    xml.writeAttribute(QStringLiteral("nextlayerid"), QStringLiteral("2"));
    xml.writeAttribute(QStringLiteral("nextobjectid"), QStringLiteral("1"));

    xml.writeStartElement(QStringLiteral("tileset"));
    xml.writeAttribute(QStringLiteral("firstgid"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), QFileInfo(map.picture).completeBaseName());
    xml.writeAttribute(QStringLiteral("tilewidth"), QString::number(map.tileWidth));
    xml.writeAttribute(QStringLiteral("tileheight"), QString::number(map.tileHeight));
    xml.writeAttribute(QStringLiteral("tilecount"), QString::number(across * down));
    xml.writeAttribute(QStringLiteral("columns"), QString::number(across));
    xml.writeEmptyElement(QStringLiteral("image"));
    xml.writeAttribute(QStringLiteral("source"), QDir::fromNativeSeparators(map.picture));
    xml.writeAttribute(QStringLiteral("width"), QString::number(map.pictureSize.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(map.pictureSize.height()));
    xml.writeEndElement(); // tileset

    xml.writeStartElement(QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Фон"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(map.columns));
    xml.writeAttribute(QStringLiteral("height"), QString::number(map.rows));
    xml.writeStartElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("csv"));
    QString csv = QStringLiteral("\n");
    for (int r = 0; r < map.rows; ++r) {
        for (int c = 0; c < map.columns; ++c) {
            csv += QString::number(map.cells[static_cast<size_t>(r) * map.columns + c]);
            if (r + 1 < map.rows || c + 1 < map.columns)
                csv += QLatin1Char(',');
        }
        csv += QLatin1Char('\n');
    }
    xml.writeCharacters(csv);
    xml.writeEndElement(); // data
    xml.writeEndElement(); // layer
    xml.writeEndElement(); // map
    xml.writeEndDocument();
    return bytes;
}

void writeTmx(const QString& path, const TmxMap& map) { writeFileAtomically(path, tmxBytes(map)); }

} // namespace karvento
