/*
 * Turns one level of a project into the Java text of its data class, where the placed objects
 * become parallel arrays with one index per placement. The values and their estimated bytecode
 * come first and decide the form: a small level is written out as initialisers, while a big one
 * only declares some fields and leaves their values to a resource. Java accepts a comma after the
 * last element of an initialiser, so the element writers never test for the last one.
 */
#include "codegen/level_data_class.h"

#include "codegen/java_text.h"
#include "codegen/level_resource.h"
#include "files/line_file.h"
#include "model/interface_layout.h"

#include <QRect>

#include <algorithm>
#include <charconv>

namespace karvento {

namespace {

void pictureElement(QByteArray& out, const QString& pictureName)
{
    appendJavaString(out, QLatin1Char('/') + gamePictureName(pictureName));
    out.append(',');
}

void countLine(QByteArray& out, const char* opening, long long value)
{
    out.append(opening);
    appendNumber(out, value);
    out.append(';');
    endLine(out);
}

// "{" + every cell of the map row after row, each followed by "," + "},".
// The biggest part of a level's text, so it is written straight into the buffer.
QByteArray mapElement(const BackgroundType& type)
{
    // A negative size counts as 0 and gives "{},", which is still one element, so the maps after
    // it keep their index.
    const int rows = std::max(0, type.rows);
    const int columns = std::max(0, type.columns);
    constexpr int widestCell = 12; // "-2147483648,"
    // Room for the worst case, since nothing below tests for lack of it: the braces and comma,
    // then 12 bytes per cell. The cast comes before the product so that a large map does not
    // overflow int.
    QByteArray text(4 + static_cast<qsizetype>(rows) * columns * widestCell, Qt::Uninitialized);
    char* out = text.data();
    char* const end = out + text.size();
    *out++ = '{';
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            const int value = type.cells(r, c);
            if (value >= 0 && value < 10)
                *out++ = static_cast<char>('0' + value);
            else
                out = std::to_chars(out, end, value).ptr;
            *out++ = ',';
        }
    }
    *out++ = '}';
    *out++ = ',';
    text.truncate(out - text.data());
    return text;
}

// The elements of an initialiser, nested as the game reads them.
void writeNested(QByteArray& out, const NestedArray& array, int depth, bool isBoolean)
{
    // depth must match how the array was built: at 1 the values are in leaves, above that in
    // items. At depth 2, an item of 1 and 2 and an empty one give "{1,2,},{},"; writeField adds
    // the outermost braces.
    if (depth == 1) {
        for (long long v : array.leaves) {
            if (isBoolean) {
                out.append(v != 0 ? "true," : "false,");
            } else {
                appendNumber(out, v);
                out.append(',');
            }
        }
        return;
    }
    for (const NestedArray& item : array.items) {
        out.append('{');
        writeNested(out, item, depth - 1, isBoolean);
        out.append("},");
    }
}

// Type and name are joined without a space, which is valid Java because the types end in a
// bracket: int[]columns={4,6,};
void writeField(QByteArray& out, const ArrayField& field)
{
    out.append(field.javaType);
    out.append(field.name);
    if (field.moved) {
        // Filled from the level's resource by the reader block of the class.
        out.append(';');
    } else {
        out.append("={");
        writeNested(out, field.values, field.depth, field.isBoolean);
        out.append("};");
    }
    endLine(out);
}

// Returns nullptr for an unknown name, and levelData dereferences the result directly, so it may
// ask only for fields that dataClassParts has added.
const ArrayField* findField(const std::vector<ArrayField>& fields, const char* name)
{
    for (const ArrayField& f : fields)
        if (qstrcmp(f.name, name) == 0)
            return &f;
    return nullptr;
}

// Where a level draws its lives when neither its own indicator nor the
// layout places them: the usual corner, or as far below it as the objects
// that start there need. The player put in that corner would start, and
// stay hidden, under his own lives.
QPoint startLivesPosition(const Project& project, int level, const std::vector<GamePlacement>& active)
{
    // The three lives a game starts with.
    constexpr int lives = 3;
    QRect strip(levelLivesPosition,
                QSize(lives * lifeMarkSize.width() + (lives - 1) * 2, lifeMarkSize.height()));
    // Each round moves the strip below one more object: as many rounds as objects.
    for (size_t round = 0; round <= active.size(); ++round) {
        // One above the strip's top means no overlap: a sprite that meets the strip ends at its
        // top row or lower.
        int below = strip.top() - 1;
        for (const GamePlacement& p : active) {
            const PlacedActive& placed = project.activePlaced[level][p.placed];
            const ActiveType& type = project.activeTypes[level][p.type];
            const QRect sprite(placed.x, placed.y, std::max(type.frameWidth, 0), std::max(type.frameHeight, 0));
            if (sprite.intersects(strip))
                below = std::max(below, sprite.bottom());
        }
        if (below < strip.top())
            return strip.topLeft();
        // QRect::bottom() is the last row inside the sprite, so 3 leaves two free rows: a bottom
        // of 36 puts the strip at 39. The strip only moves down, past each sprite it met, so none
        // of them can push it twice.
        strip.moveTop(below + 3);
    }
    return levelLivesPosition;
}

} // namespace

// levelData writes this name a second time in the class header. Java wants a public class in a
// file of the same name, so the two must agree.
QString levelDataClassName(int level)
{
    return QStringLiteral("Etap%1data").arg(level - 1);
}

LevelData levelData(const Project& project, int level, const LevelPlacements& placements, const DataClassLimits& limits)
{
    const auto& backgroundTypes = project.backgroundTypes[level];
    const auto& activeTypes = project.activeTypes[level];
    const std::vector<GamePlacement>& background = placements.background;
    const std::vector<GamePlacement>& active = placements.active;
    const long long backgroundCount = static_cast<long long>(background.size());

    LevelData data;
    DataClassParts parts = dataClassParts(project, level, placements);
    // Sets the moved marks in parts.fields, which writeField reads, so it has to run before the
    // first write.
    data.bigForm = chooseBigForm(parts, limits);
    auto write = [&](QByteArray& out, const char* name) { writeField(out, *findField(parts.fields, name)); };

    // A type's map is written once per placement; building it once per type
    // keeps big levels cheap.
    std::vector<QByteArray> maps(static_cast<size_t>(capacity::backgroundTypes) + 1);
    size_t mapBytes = 0;
    if (!data.bigForm) {
        // A finished map holds at least "{},", so an empty entry means not built yet, even for a
        // type without cells. mapBytes grows for each placement because the text is repeated for
        // each.
        for (const GamePlacement& p : background) {
            QByteArray& map = maps[static_cast<size_t>(p.type)];
            if (map.isEmpty())
                map = mapElement(backgroundTypes[p.type]);
            mapBytes += static_cast<size_t>(map.size());
        }
    }

    QByteArray& out = data.dataClass;
    out.reserve(static_cast<qsizetype>(mapBytes) + 4096 + 64 * static_cast<qsizetype>(background.size() + active.size()));

    out.append("public class Etap");
    appendNumber(out, level - 1);
    out.append("data{boolean left,right,up,down,dvfire,dvobj1;int porag=4;");
    endLine(out);
    out.append("int keyCode1;int keyCode2;");
    endLine(out);
    countLine(out, "int quanfon=", backgroundCount);
    write(out, "fon_obstacle");
    countLine(out, "int kol_events=", project.eventCount[level]);
    write(out, "columns");
    write(out, "rows");
    countLine(out, "int kolfon=", backgroundCount);
    write(out, "tileWidth");
    write(out, "tileHeight");
    // One element per placement, not per type: a type placed twice has its picture named twice,
    // which keeps adfon in step with the other background arrays.
    out.append("String[]adfon={");
    for (const GamePlacement& p : background)
        pictureElement(out, backgroundTypes[p.type].pictureName);
    out.append("};");
    endLine(out);
    if (data.bigForm) {
        // Empty maps for the template's build; fillMaps sets the cells.
        out.append("int[][]pole=new int[");
        appendNumber(out, backgroundCount);
        out.append("][0];");
    } else {
        out.append("int[][]pole={");
        for (const GamePlacement& p : background)
            out.append(maps[static_cast<size_t>(p.type)]);
        out.append("};");
    }
    endLine(out);
    // dataClassParts adds no fonxt and fonyt when nothing is placed, so here findField would have
    // nothing to return.
    if (background.empty()) {
        out.append("int[]fonxt={1};");
        endLine(out);
        out.append("int[]fonyt={1};");
        endLine(out);
    } else {
        write(out, "fonxt");
        write(out, "fonyt");
    }
    countLine(out, "int quanobj=", static_cast<long long>(active.size()));
    write(out, "group_obj");
    write(out, "type_obj");
    out.append("String[]adobj={");
    for (const GamePlacement& p : active)
        pictureElement(out, activeTypes[p.type].pictureName);
    out.append("};");
    endLine(out);
    write(out, "tileWidthob");
    write(out, "tileHeightob");
    out.append("String adlives=");
    appendJavaString(out, QLatin1Char('/') + livesPictureName);
    const QPoint lives = startLivesPosition(project, level, active);
    out.append(QStringLiteral(";int lives_xt=%1;int lives_yt=%2;int lives_w=%3;int lives_h=%4;"
                              "int kolstr=2;")
                   .arg(lives.x())
                   .arg(lives.y())
                   .arg(lifeMarkSize.width())
                   .arg(lifeMarkSize.height())
                   .toLatin1());
    endLine(out);
    write(out, "raspxob");
    write(out, "raspyob");
    write(out, "obj_go");
    write(out, "obj_stop");
    write(out, "obj_dead");
    write(out, "number_act");
    write(out, "number_fon");
    out.append("int skorobj1=2;int skorobj2=5;");
    endLine(out);
    out.append("int[]pk={10,10,10,10,10,10,10,10,10,10};int[]pk2={5,5,5,5,5,5,5,5,5,5};");
    endLine(out);
    out.append("void keyPressed(int keyCode){keyCode1=keyCode;switch(keyCode){case 52:left=true;dvobj1=true;break;"
               "case 54:right=true;dvobj1=true;break;case 50:up=true;dvobj1=true;break;"
               "case 56:down=true;dvobj1=true;break;case 53: dvfire=true;break;}}");
    endLine(out);
    // Release clears only the four direction flags; dvfire and dvobj1 stay set until other code
    // clears them.
    out.append("void keyReleased(int keyCode){switch(keyCode){case 52:left=false;break;case 54:right=false;break;"
               "case 50:up=false;break;case 56:down=false;break;}}");
    // In the small form the class's brace ends the key handler's line, and resource and
    // levelMembers stay empty.
    if (!data.bigForm) {
        out.append('}');
        endLine(out);
        return data;
    }
    endLine(out);

    // The reader code and the resource are made from the same fields with the same marks. A change
    // to parts.fields between the two calls would make the class read something other than what
    // was stored.
    out.append(resourceReaders(level, parts.fields));
    out.append('}');
    endLine(out);
    data.resource = levelResource(project, level, placements, parts.fields);
    data.levelMembers = levelBuildOverride(level);
    return data;
}

// Uses the default limits and drops the rest of the result. For a level in the big form the text
// is not enough by itself, as the maps and moved arrays are in the resource.
QByteArray levelDataClass(const Project& project, int level, const LevelPlacements& placements)
{
    return levelData(project, level, placements).dataClass;
}

} // namespace karvento
