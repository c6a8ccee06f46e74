#include "codegen/level_data_size.h"

#include "codegen/java_text.h"

#include <QSet>

#include <algorithm>

namespace karvento {

namespace {

// Bytes of the instruction that pushes an int constant: iconst_m1..iconst_5,
// bipush, sipush, or ldc_w (counted at its longer form) with a pool entry.
int pushBytes(long long value)
{
    if (value >= -1 && value <= 5)
        return 1;
    if (value >= -128 && value <= 127)
        return 2;
    return 3;
}

bool needsPoolEntry(long long value) { return value < -32768 || value > 32767; }

// Bytecode that builds the array on the operand stack: the length, newarray
// (anewarray for nested ones), then per element dup, index, value, store.
qint64 arrayBytecode(const NestedArray& array, int depth, qint64& constants)
{
    if (depth == 1) {
        const qint64 n = static_cast<qint64>(array.leaves.size());
        qint64 bytes = pushBytes(n) + 2;
        for (qint64 i = 0; i < n; ++i) {
            const long long v = array.leaves[static_cast<size_t>(i)];
            bytes += 2 + pushBytes(i) + pushBytes(v);
            constants += needsPoolEntry(v) ? 1 : 0;
        }
        return bytes;
    }
    const qint64 n = static_cast<qint64>(array.items.size());
    qint64 bytes = pushBytes(n) + 3;
    for (qint64 i = 0; i < n; ++i)
        bytes += 2 + pushBytes(i) + arrayBytecode(array.items[static_cast<size_t>(i)], depth - 1, constants);
    return bytes;
}

NestedArray leaves(std::vector<long long> values)
{
    NestedArray n;
    n.leaves = std::move(values);
    return n;
}

template <typename Value>
NestedArray perPlacement(const std::vector<GamePlacement>& placements, Value value)
{
    NestedArray n;
    n.leaves.reserve(placements.size());
    for (const GamePlacement& p : placements)
        n.leaves.push_back(value(p));
    return n;
}

// Frames of one animation kind of every placement, indexed [direction][placement][slot].
NestedArray animation(const Project& project, int level, const std::vector<GamePlacement>& active, int kind)
{
    NestedArray byDirection;
    for (int d = 1; d <= capacity::directions; ++d) {
        NestedArray byPlacement;
        for (const GamePlacement& p : active) {
            const AnimTable& anim = project.activeTypes[level][p.type].anim;
            NestedArray frames;
            for (int s = 1; s <= capacity::frameSlots; ++s) {
                // Slots hold 1-based frame numbers, 0 for none; the game counts frames from 0.
                // In long long: a table edited to the int minimum must not wrap to a frame.
                const long long frame = static_cast<long long>(anim(s, d, kind)) - 1;
                if (frame >= 0)
                    frames.leaves.push_back(frame);
            }
            byPlacement.items.push_back(std::move(frames));
        }
        byDirection.items.push_back(std::move(byPlacement));
    }
    return byDirection;
}

ArrayField field(const char* javaType, const char* name, NestedArray values, int depth = 1, bool isBoolean = false)
{
    ArrayField f;
    f.javaType = javaType;
    f.name = name;
    f.depth = depth;
    f.isBoolean = isBoolean;
    f.values = std::move(values);
    f.bytecode = 4 + arrayBytecode(f.values, depth, f.constants);
    return f;
}

// Bytecode of the cells of one map as initialiser elements.
qint64 mapCellsBytecode(const BackgroundType& type, qint64& constants)
{
    const int rows = std::max(0, type.rows);
    const int columns = std::max(0, type.columns);
    const qint64 n = static_cast<qint64>(rows) * columns;
    qint64 bytes = pushBytes(n) + 2;
    qint64 i = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c, ++i) {
            const int v = type.cells(r, c);
            bytes += 2 + pushBytes(i) + pushBytes(v);
            constants += needsPoolEntry(v) ? 1 : 0;
        }
    }
    return bytes;
}

DataClassSize sizeOf(const DataClassParts& parts, bool withMaps)
{
    DataClassSize size{parts.otherBytecode, parts.otherConstants};
    if (withMaps) {
        size.constructorBytes += parts.mapBytecode;
        size.constants += parts.mapConstants;
    }
    for (const ArrayField& f : parts.fields) {
        if (!f.moved) {
            size.constructorBytes += f.bytecode;
            size.constants += f.constants;
        }
    }
    return size;
}

bool fits(const DataClassSize& size, const DataClassLimits& limits)
{
    return size.constructorBytes <= limits.constructorBytes && size.constants <= limits.constants;
}

} // namespace

DataClassParts dataClassParts(const Project& project, int level, const LevelPlacements& placements)
{
    const auto& backgroundTypes = project.backgroundTypes[level];
    const auto& backgroundPlaced = project.backgroundPlaced[level];
    const auto& activeTypes = project.activeTypes[level];
    const auto& activePlaced = project.activePlaced[level];
    const std::vector<GamePlacement>& background = placements.background;
    const std::vector<GamePlacement>& active = placements.active;

    DataClassParts parts;
    std::vector<ArrayField>& f = parts.fields;
    f.push_back(field("boolean[]", "fon_obstacle",
                      perPlacement(background, [&](const GamePlacement& p) { return backgroundTypes[p.type].obstacle == 1 ? 1LL : 0LL; }),
                      1, true));
    f.push_back(field("int[]", "columns", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundTypes[p.type].columns); })));
    f.push_back(field("int[]", "rows", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundTypes[p.type].rows); })));
    f.push_back(field("int[]", "tileWidth", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundTypes[p.type].tileWidth); })));
    f.push_back(field("int[]", "tileHeight", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundTypes[p.type].tileHeight); })));
    // The game reads the first position even on a level without backgrounds,
    // so then the fixed lines "int[]fonxt={1};" stand in for these two.
    if (!background.empty()) {
        f.push_back(field("int[]", "fonxt", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundPlaced[p.placed].x); })));
        f.push_back(field("int[]", "fonyt", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundPlaced[p.placed].y); })));
    }
    f.push_back(field("int[]", "group_obj", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activePlaced[p.placed].typeIndex); })));
    const ActiveLevelState& activeState = project.activeState[level];
    std::vector<long long> kinds{0};
    for (int j = 1; j <= activeState.typeCount; ++j)
        kinds.push_back(activeState.typeMoveKind[j]);
    f.push_back(field("int[]", "type_obj", leaves(std::move(kinds))));
    f.push_back(field("int[]", "tileWidthob", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activeTypes[p.type].frameWidth); })));
    f.push_back(field("int[]", "tileHeightob", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activeTypes[p.type].frameHeight); })));
    f.push_back(field("int[]", "raspxob", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activePlaced[p.placed].x); })));
    f.push_back(field("int[]", "raspyob", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activePlaced[p.placed].y); })));
    f.push_back(field("int[][][]", "obj_go", animation(project, level, active, 2), 3));
    f.push_back(field("int[][][]", "obj_stop", animation(project, level, active, 1), 3));
    f.push_back(field("int[][][]", "obj_dead", animation(project, level, active, 4), 3));
    f.push_back(field("int[]", "number_act", perPlacement(active, [&](const GamePlacement& p) { return static_cast<long long>(activePlaced[p.placed].objectId); })));
    f.push_back(field("int[]", "number_fon", perPlacement(background, [&](const GamePlacement& p) { return static_cast<long long>(backgroundPlaced[p.placed].objectId); })));

    // The map array: per placement dup, index, the map's cells, aastore; a
    // type's map costs the same wherever it is placed.
    std::vector<qint64> typeBytes(static_cast<size_t>(capacity::backgroundTypes) + 1, -1);
    std::vector<qint64> typeConstants(typeBytes.size(), 0);
    parts.mapBytecode = 4 + pushBytes(static_cast<qint64>(background.size())) + 3;
    for (size_t i = 0; i < background.size(); ++i) {
        const auto t = static_cast<size_t>(background[i].type);
        if (typeBytes[t] < 0)
            typeBytes[t] = mapCellsBytecode(backgroundTypes[background[i].type], typeConstants[t]);
        parts.mapBytecode += 2 + pushBytes(static_cast<qint64>(i)) + typeBytes[t];
        parts.mapConstants += typeConstants[t];
    }

    // The fixed lines (keys, speeds, pk, pk2, the indicator), the two picture
    // name arrays, and the class's own entries in the pool (fields, methods,
    // names), counted generously.
    constexpr qint64 fixedBytecode = 512;
    constexpr qint64 fixedConstants = 256;
    parts.otherBytecode = fixedBytecode;
    parts.otherConstants = fixedConstants;
    QSet<QString> names;
    auto pictures = [&](const QString& pictureName, qint64 index) {
        parts.otherBytecode += 2 + pushBytes(index) + 3;
        names.insert(pictureName);
    };
    for (size_t i = 0; i < background.size(); ++i)
        pictures(gamePictureName(backgroundTypes[background[i].type].pictureName), static_cast<qint64>(i));
    for (size_t i = 0; i < active.size(); ++i)
        pictures(gamePictureName(activeTypes[active[i].type].pictureName), static_cast<qint64>(i));
    parts.otherConstants += 2 * static_cast<qint64>(names.size()); // String and Utf8
    return parts;
}

DataClassSize smallFormSize(const Project& project, int level, const LevelPlacements& placements)
{
    return sizeOf(dataClassParts(project, level, placements), true);
}

bool chooseBigForm(DataClassParts& parts, const DataClassLimits& limits)
{
    if (fits(sizeOf(parts, true), limits))
        return false;
    // The maps first, being most of a big level, then the biggest of the other
    // arrays until the rest fits.
    std::vector<ArrayField*> bySize;
    for (ArrayField& f : parts.fields)
        bySize.push_back(&f);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const ArrayField* a, const ArrayField* b) { return a->bytecode > b->bytecode; });
    for (ArrayField* f : bySize) {
        if (fits(sizeOf(parts, false), limits))
            break;
        f->moved = true;
    }
    return true;
}

} // namespace karvento
