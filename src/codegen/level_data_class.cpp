#include "codegen/level_data_class.h"

#include "codegen/java_text.h"
#include "model/errors.h"
#include "model/line_file.h"
#include "model/rounding.h"

#include <cmath>

namespace karvento {

namespace {

// typeText, read as a number and rounded, names the type. One that names no
// loaded type would hand the game leftovers of an earlier project, so it stops
// the conversion instead.
int resolveType(const QString& typeText, int typeCount, int level, int placed, const char* kindWords)
{
    bool ok = false;
    const double value = typeText.trimmed().toDouble(&ok);
    const int type = ok && std::isfinite(value) && std::fabs(value) < 1e9 ? roundHalfEven(value) : 0;
    if (type < 1 || type > typeCount) {
        throw KarventoError(QStringLiteral("Уровень %1, %2 объект %3: номер типа «%4» не указывает ни на один "
                                           "загруженный тип уровня (их %5).")
                                .arg(level)
                                .arg(QString::fromUtf8(kindWords))
                                .arg(placed)
                                .arg(typeText)
                                .arg(typeCount));
    }
    return type;
}

// An array with one element per placement: opening text, elements, "};".
template <typename Element>
void placementArray(QByteArray& out, const char* opening, const std::vector<GamePlacement>& placements,
                    Element element)
{
    out.append(opening);
    for (const GamePlacement& p : placements)
        element(p);
    out.append("};");
    endLine(out);
}

void numberWithComma(QByteArray& out, long long value)
{
    appendNumber(out, value);
    out.append(',');
}

void pictureElement(QByteArray& out, const QString& pictureName)
{
    out.append("\"/");
    out.append(encodeWindows1251(gamePictureName(pictureName)));
    out.append("\",");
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
    const int rows = std::max(0, type.rows);
    const int columns = std::max(0, type.columns);
    constexpr int widestCell = 12; // "-2147483648,"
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

// Frames of one animation kind of every placement, indexed [direction][placement][slot].
void animationArray(QByteArray& out, const char* opening, const Project& project, int level,
                    const std::vector<GamePlacement>& active, int kind)
{
    out.append(opening);
    for (int d = 1; d <= capacity::directions; ++d) {
        out.append('{');
        for (const GamePlacement& p : active) {
            const AnimTable& anim = project.activeTypes[level][p.type].anim;
            out.append('{');
            for (int s = 1; s <= capacity::frameSlots; ++s) {
                // Slots hold 1-based frame numbers, 0 for none; the game counts frames from 0.
                // In long long: a table edited to the int minimum must not wrap to a frame.
                const long long frame = static_cast<long long>(anim(s, d, kind)) - 1;
                if (frame >= 0)
                    numberWithComma(out, frame);
            }
            out.append("},");
        }
        out.append("},");
    }
    out.append("};");
    endLine(out);
}

} // namespace

LevelPlacements levelPlacements(const Project& project, int level)
{
    LevelPlacements result;
    const ActiveLevelState& activeState = project.activeState[level];
    for (int i = 1; i <= activeState.placedCount; ++i) {
        const PlacedActive& placed = project.activePlaced[level][i];
        if (placed.present)
            result.active.push_back({i, resolveType(placed.typeText, activeState.typeCount, level, i, "активный")});
    }
    const BackgroundLevelState& backgroundState = project.backgroundState[level];
    for (int i = 1; i <= backgroundState.placedCount; ++i) {
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        if (placed.present)
            result.fon.push_back({i, resolveType(placed.typeText, backgroundState.typeCount, level, i, "фоновый")});
    }
    return result;
}

QString levelDataClassName(int level)
{
    return QStringLiteral("Etap%1data").arg(level - 1);
}

QByteArray levelDataClass(const Project& project, int level, const LevelPlacements& placements)
{
    const auto& backgroundTypes = project.backgroundTypes[level];
    const auto& backgroundPlaced = project.backgroundPlaced[level];
    const auto& activeTypes = project.activeTypes[level];
    const auto& activePlaced = project.activePlaced[level];
    const std::vector<GamePlacement>& fon = placements.fon;
    const std::vector<GamePlacement>& active = placements.active;
    const long long backgroundCount = static_cast<long long>(fon.size());

    // A type's map is written once per placement; building it once per type
    // keeps big levels cheap.
    std::vector<QByteArray> maps(static_cast<size_t>(capacity::backgroundTypes) + 1);
    size_t mapBytes = 0;
    for (const GamePlacement& p : fon) {
        QByteArray& map = maps[static_cast<size_t>(p.type)];
        if (map.isEmpty())
            map = mapElement(backgroundTypes[p.type]);
        mapBytes += static_cast<size_t>(map.size());
    }

    QByteArray out;
    out.reserve(static_cast<qsizetype>(mapBytes) + 4096 + 64 * static_cast<qsizetype>(fon.size() + active.size()));

    out.append("public class Etap");
    appendNumber(out, level - 1);
    out.append("data{boolean left,right,up,down,dvfire,dvobj1;int porag=4;");
    endLine(out);
    out.append("int keyCode1;int keyCode2;");
    endLine(out);
    countLine(out, "int quanfon=", backgroundCount);
    placementArray(out, "boolean[]fon_obstacle={", fon, [&](const GamePlacement& p) {
        out.append(backgroundTypes[p.type].obstacle == 1 ? "true," : "false,");
    });
    countLine(out, "int kol_events=", project.eventCount[level]);
    placementArray(out, "int[]columns={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundTypes[p.type].columns); });
    placementArray(out, "int[]rows={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundTypes[p.type].rows); });
    countLine(out, "int kolfon=", backgroundCount);
    placementArray(out, "int[]tileWidth={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundTypes[p.type].tileWidth); });
    placementArray(out, "int[]tileHeight={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundTypes[p.type].tileHeight); });
    placementArray(out, "String[]adfon={", fon, [&](const GamePlacement& p) { pictureElement(out, backgroundTypes[p.type].pictureName); });
    placementArray(out, "int[][]pole={", fon, [&](const GamePlacement& p) { out.append(maps[static_cast<size_t>(p.type)]); });
    if (fon.empty()) {
        // The game reads the first position even on a level without backgrounds.
        out.append("int[]fonxt={1};");
        endLine(out);
        out.append("int[]fonyt={1};");
        endLine(out);
    } else {
        placementArray(out, "int[]fonxt={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundPlaced[p.placed].x); });
        placementArray(out, "int[]fonyt={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundPlaced[p.placed].y); });
    }
    countLine(out, "int quanobj=", static_cast<long long>(active.size()));
    placementArray(out, "int[]group_obj={", active, [&](const GamePlacement& p) { numberWithComma(out, activePlaced[p.placed].typeIndex); });

    const ActiveLevelState& activeState = project.activeState[level];
    out.append("int[]type_obj={0,");
    for (int j = 1; j <= activeState.typeCount; ++j)
        numberWithComma(out, activeState.typeMoveKind[j]);
    out.append("};");
    endLine(out);

    placementArray(out, "String[]adobj={", active, [&](const GamePlacement& p) { pictureElement(out, activeTypes[p.type].pictureName); });
    placementArray(out, "int[]tileWidthob={", active, [&](const GamePlacement& p) { numberWithComma(out, activeTypes[p.type].frameWidth); });
    placementArray(out, "int[]tileHeightob={", active, [&](const GamePlacement& p) { numberWithComma(out, activeTypes[p.type].frameHeight); });
    out.append("String adlives=\"/lives.png\";int lives_xt=11;int lives_yt=19;int lives_w=14;int lives_h=5;int kolstr=2;");
    endLine(out);
    placementArray(out, "int[]raspxob={", active, [&](const GamePlacement& p) { numberWithComma(out, activePlaced[p.placed].x); });
    placementArray(out, "int[]raspyob={", active, [&](const GamePlacement& p) { numberWithComma(out, activePlaced[p.placed].y); });
    animationArray(out, "int[][][]obj_go={", project, level, active, 2);
    animationArray(out, "int[][][]obj_stop={", project, level, active, 1);
    animationArray(out, "int[][][]obj_dead={", project, level, active, 4);
    placementArray(out, "int[]number_act={", active, [&](const GamePlacement& p) { numberWithComma(out, activePlaced[p.placed].objectId); });
    placementArray(out, "int[]number_fon={", fon, [&](const GamePlacement& p) { numberWithComma(out, backgroundPlaced[p.placed].objectId); });
    out.append("int skorobj1=2;int skorobj2=5;");
    endLine(out);
    out.append("int[]pk={10,10,10,10,10,10,10,10,10,10};int[]pk2={5,5,5,5,5,5,5,5,5,5};");
    endLine(out);
    out.append("void keyPressed(int keyCode){keyCode1=keyCode;switch(keyCode){case 52:left=true;dvobj1=true;break;"
               "case 54:right=true;dvobj1=true;break;case 50:up=true;dvobj1=true;break;"
               "case 56:down=true;dvobj1=true;break;case 53: dvfire=true;break;}}");
    endLine(out);
    out.append("void keyReleased(int keyCode){switch(keyCode){case 52:left=false;break;case 54:right=false;break;"
               "case 50:up=false;break;case 56:down=false;break;}}}");
    endLine(out);
    return out;
}

} // namespace karvento
