#include "codegen/level_data_class.h"

#include "model/interface_layout.h"

#include "codegen/java_text.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "model/rounding.h"

#include <QSet>

#include <algorithm>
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

// ---- what javac makes of an initialiser ----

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

// A numeric array of the data class nested as the game reads it: depth 1 is
// int[] (or boolean[]) of leaves, deeper arrays have items.
struct Nested {
    std::vector<long long> leaves;
    std::vector<Nested> items;
};

// Bytecode that builds the array on the operand stack: the length, newarray
// (anewarray for nested ones), then per element dup, index, value, store.
qint64 arrayBytecode(const Nested& array, int depth, qint64& constants)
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

// One numeric array field: "int[]columns={...};" in the small form.
struct ArrayField {
    const char* javaType; // "int[]"
    const char* name;     // "columns"
    int depth = 1;
    bool isBoolean = false;
    Nested values;
    qint64 bytecode = 0;  // aload_0, the array, putfield
    qint64 constants = 0;
    bool moved = false;
};

void writeNested(QByteArray& out, const Nested& array, int depth, bool isBoolean)
{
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
    for (const Nested& item : array.items) {
        out.append('{');
        writeNested(out, item, depth - 1, isBoolean);
        out.append("},");
    }
}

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

// ---- the level's resource ----

void appendInt32(QByteArray& out, qint64 value)
{
    const auto v = static_cast<quint32>(static_cast<qint32>(value));
    out.append(static_cast<char>(v >> 24));
    out.append(static_cast<char>(v >> 16));
    out.append(static_cast<char>(v >> 8));
    out.append(static_cast<char>(v));
}

// Bytes per value that hold every one of values as a signed number.
int signedWidth(const std::vector<long long>& values)
{
    int width = 1;
    for (long long v : values) {
        if (v < -32768 || v > 32767)
            return 4;
        if (v < -128 || v > 127)
            width = 2;
    }
    return width;
}

void appendSigned(QByteArray& out, long long value, int width)
{
    if (width == 1) {
        out.append(static_cast<char>(static_cast<qint8>(value)));
    } else if (width == 2) {
        const auto v = static_cast<quint16>(static_cast<qint16>(value));
        out.append(static_cast<char>(v >> 8));
        out.append(static_cast<char>(v));
    } else {
        appendInt32(out, value);
    }
}

// The layout the readers of levelMembers and resourceReader expect: a count,
// then the elements; int[] also has the byte width of its values.
void appendNested(QByteArray& out, const Nested& array, int depth, bool isBoolean)
{
    if (depth == 1) {
        appendInt32(out, static_cast<qint64>(array.leaves.size()));
        if (isBoolean) {
            for (long long v : array.leaves)
                out.append(v != 0 ? '\1' : '\0');
            return;
        }
        const int width = signedWidth(array.leaves);
        out.append(static_cast<char>(width));
        for (long long v : array.leaves)
            appendSigned(out, v, width);
        return;
    }
    appendInt32(out, static_cast<qint64>(array.items.size()));
    for (const Nested& item : array.items)
        appendNested(out, item, depth - 1, isBoolean);
}

// A map block: the placements that show the map, its size and its cells row
// after row, each in 1, 2 or 4 unsigned bytes. Cells the game leaves empty
// (0 and below) are written as 0.
void appendMap(QByteArray& out, const BackgroundType& type, const std::vector<int>& placements)
{
    appendInt32(out, static_cast<qint64>(placements.size()));
    for (int i : placements)
        appendInt32(out, i);
    const int rows = std::max(0, type.rows);
    const int columns = std::max(0, type.columns);
    int largest = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            largest = std::max(largest, type.cells(r, c));
    const int width = largest < 256 ? 1 : largest < 65536 ? 2 : 4;
    appendInt32(out, columns);
    appendInt32(out, rows);
    out.append(static_cast<char>(width));
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            const auto v = static_cast<quint32>(std::max(0, type.cells(r, c)));
            if (width == 4) {
                out.append(static_cast<char>(v >> 24));
                out.append(static_cast<char>(v >> 16));
            }
            if (width >= 2)
                out.append(static_cast<char>(v >> 8));
            out.append(static_cast<char>(v));
        }
    }
}

QByteArray readerCall(const ArrayField& field)
{
    if (field.isBoolean)
        return "readBooleans(in)";
    if (field.depth == 1)
        return "readInts(in)";
    if (field.depth == 2)
        return "readInts2(in)";
    return "readInts3(in)";
}

// The members of the big form's data class: the block that fills the moved
// fields, the readers, and fillMaps, which the level class calls once its
// tiled layers exist. CLDC 1.1 has no buffered stream, so the arrays are read
// into memory at once (they are small) and the maps a row at a time.
QByteArray bigFormMembers(const std::vector<ArrayField>& fields, const QByteArray& resource)
{
    const QByteArray open = "getClass().getResourceAsStream(\"/" + resource + "\")";
    const QByteArray failed = "throw new RuntimeException(\"/" + resource + ": \"+e);";
    QByteArray out;
    QByteArray reads;
    for (const ArrayField& field : fields) {
        if (field.moved) {
            reads.append(field.name);
            reads.append('=');
            reads.append(readerCall(field));
            reads.append(';');
        }
    }
    if (!reads.isEmpty()) {
        out.append("{try{java.io.DataInputStream in=arrays();" + reads + "}catch(java.io.IOException e){" + failed + "}}");
        endLine(out);
    }
    out.append("java.io.DataInputStream open(){java.io.InputStream s=" + open
               + ";if(s==null){throw new RuntimeException(\"/" + resource
               + "\");}return new java.io.DataInputStream(s);}");
    endLine(out);
    out.append("java.io.DataInputStream arrays()throws java.io.IOException{java.io.DataInputStream in=open();"
               "byte[]b=new byte[in.readInt()];in.readFully(b);in.close();"
               "return new java.io.DataInputStream(new java.io.ByteArrayInputStream(b));}");
    endLine(out);
    out.append("static int[]readInts(java.io.DataInputStream in)throws java.io.IOException{int n=in.readInt();"
               "int w=in.readByte();int[]a=new int[n];for(int i=0;i<n;i++){"
               "a[i]=w==1?in.readByte():w==2?in.readShort():in.readInt();}return a;}");
    endLine(out);
    out.append("static int[][]readInts2(java.io.DataInputStream in)throws java.io.IOException{int n=in.readInt();"
               "int[][]a=new int[n][];for(int i=0;i<n;i++){a[i]=readInts(in);}return a;}");
    endLine(out);
    out.append("static int[][][]readInts3(java.io.DataInputStream in)throws java.io.IOException{int n=in.readInt();"
               "int[][][]a=new int[n][][];for(int i=0;i<n;i++){a[i]=readInts2(in);}return a;}");
    endLine(out);
    out.append("static boolean[]readBooleans(java.io.DataInputStream in)throws java.io.IOException{"
               "int n=in.readInt();boolean[]a=new boolean[n];for(int i=0;i<n;i++){a[i]=in.readByte()!=0;}return a;}");
    endLine(out);
    // A cell beyond the layer's picture stays empty, as the template's build
    // leaves it: setCell refuses it, and every larger number after it.
    out.append("void fillMaps(javax.microedition.lcdui.game.TiledLayer[]maps){try{java.io.DataInputStream in=open();"
               "for(int n=in.readInt();n>0;){int k=in.skipBytes(n);if(k<1){throw new java.io.EOFException();}n-=k;}"
               "for(int blocks=in.readInt();blocks>0;blocks--){int k=in.readInt();"
               "javax.microedition.lcdui.game.TiledLayer[]t=new javax.microedition.lcdui.game.TiledLayer[k];"
               "int[]limit=new int[k];for(int j=0;j<k;j++){int at=in.readInt();"
               "t[j]=at>=0&&at<maps.length?maps[at]:null;limit[j]=Integer.MAX_VALUE;}"
               "int c=in.readInt();int r=in.readInt();int w=in.readByte();byte[]row=new byte[c*w];"
               "for(int y=0;y<r;y++){in.readFully(row);for(int x=0;x<c;x++){int v=w==1?row[x]&255:w==2?"
               "(row[2*x]&255)<<8|row[2*x+1]&255:row[4*x]<<24|(row[4*x+1]&255)<<16|(row[4*x+2]&255)<<8|row[4*x+3]&255;"
               "if(v<1){continue;}for(int j=0;j<k;j++){if(t[j]!=null&&v<limit[j]&&x<t[j].getColumns()"
               "&&y<t[j].getRows()){try{t[j].setCell(x,y,v);}catch(IndexOutOfBoundsException e){limit[j]=v;}}}}}}"
               "in.close();}catch(java.io.IOException e){" + failed + "}}");
    endLine(out);
    return out;
}

// The level class hands its layers to the data class once the template's
// build has made them (with the maps left empty).
QByteArray levelBuildOverride(int k)
{
    QByteArray out;
    out.append("void build(String[]adfon,int[][]pole,int[]tileWidth,int[]tileHeight,int[]columns,int[]rows,"
               "int[]fonxt,int[]fonyt,int[]number_fon,boolean[]fon_obstacle,int quanfon,String[]adobj,"
               "int[]tileWidthob,int[]tileHeightob,int[]raspxob,int[]raspyob,int[]group_obj,int[]type_obj,"
               "int[][][]obj_go,int[][][]obj_stop,int[][][]obj_dead,int quanobj,String adlives,int lives_xt,"
               "int lives_yt,int lives_w,int lives_h,int skorobj1){");
    endLine(out);
    out.append("super.build(adfon,pole,tileWidth,tileHeight,columns,rows,fonxt,fonyt,number_fon,fon_obstacle,"
               "quanfon,adobj,tileWidthob,tileHeightob,raspxob,raspyob,group_obj,type_obj,obj_go,obj_stop,"
               "obj_dead,quanobj,adlives,lives_xt,lives_yt,lives_w,lives_h,skorobj1);");
    endLine(out);
    out.append("etap");
    appendNumber(out, k);
    out.append("data.fillMaps(maps);}");
    endLine(out);
    return out;
}

Nested leaves(std::vector<long long> values)
{
    Nested n;
    n.leaves = std::move(values);
    return n;
}

template <typename Value>
Nested perPlacement(const std::vector<GamePlacement>& placements, Value value)
{
    Nested n;
    n.leaves.reserve(placements.size());
    for (const GamePlacement& p : placements)
        n.leaves.push_back(value(p));
    return n;
}

// Frames of one animation kind of every placement, indexed [direction][placement][slot].
Nested animation(const Project& project, int level, const std::vector<GamePlacement>& active, int kind)
{
    Nested byDirection;
    for (int d = 1; d <= capacity::directions; ++d) {
        Nested byPlacement;
        for (const GamePlacement& p : active) {
            const AnimTable& anim = project.activeTypes[level][p.type].anim;
            Nested frames;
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

// Everything of a level's data class apart from its fixed lines.
struct DataClassParts {
    std::vector<ArrayField> fields; // in the order of their lines
    // Bytecode of the map array and of the rest of the constructor.
    qint64 mapBytecode = 0;
    qint64 mapConstants = 0;
    qint64 otherBytecode = 0;
    qint64 otherConstants = 0;
};

ArrayField field(const char* javaType, const char* name, Nested values, int depth = 1, bool isBoolean = false)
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

const ArrayField* findField(const std::vector<ArrayField>& fields, const char* name)
{
    for (const ArrayField& f : fields)
        if (qstrcmp(f.name, name) == 0)
            return &f;
    return nullptr;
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
            result.background.push_back({i, resolveType(placed.typeText, backgroundState.typeCount, level, i, "фоновый")});
    }
    return result;
}

QString levelDataClassName(int level)
{
    return QStringLiteral("Etap%1data").arg(level - 1);
}


QString levelResourceName(int level)
{
    return QStringLiteral("etap%1.dat").arg(level - 1);
}

DataClassSize smallFormSize(const Project& project, int level, const LevelPlacements& placements)
{
    return sizeOf(dataClassParts(project, level, placements), true);
}

LevelData levelData(const Project& project, int level, const LevelPlacements& placements, const DataClassLimits& limits)
{
    const auto& backgroundTypes = project.backgroundTypes[level];
    const auto& activeTypes = project.activeTypes[level];
    const std::vector<GamePlacement>& background = placements.background;
    const std::vector<GamePlacement>& active = placements.active;
    const long long backgroundCount = static_cast<long long>(background.size());

    DataClassParts parts = dataClassParts(project, level, placements);
    // The maps first, being most of a big level, then the biggest of the other
    // arrays until the rest fits.
    bool mapsMoved = false;
    if (!fits(sizeOf(parts, true), limits)) {
        mapsMoved = true;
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
    }
    auto write = [&](QByteArray& out, const char* name) { writeField(out, *findField(parts.fields, name)); };

    // A type's map is written once per placement; building it once per type
    // keeps big levels cheap.
    std::vector<QByteArray> maps(static_cast<size_t>(capacity::backgroundTypes) + 1);
    size_t mapBytes = 0;
    if (!mapsMoved) {
        for (const GamePlacement& p : background) {
            QByteArray& map = maps[static_cast<size_t>(p.type)];
            if (map.isEmpty())
                map = mapElement(backgroundTypes[p.type]);
            mapBytes += static_cast<size_t>(map.size());
        }
    }

    LevelData data;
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
    out.append("String[]adfon={");
    for (const GamePlacement& p : background)
        pictureElement(out, backgroundTypes[p.type].pictureName);
    out.append("};");
    endLine(out);
    if (mapsMoved) {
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
    out.append(QStringLiteral("String adlives=\"/lives.png\";int lives_xt=%1;int lives_yt=%2;int lives_w=%3;int lives_h=%4;"
                              "int kolstr=2;")
                   .arg(levelLivesPosition.x())
                   .arg(levelLivesPosition.y())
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
    out.append("void keyReleased(int keyCode){switch(keyCode){case 52:left=false;break;case 54:right=false;break;"
               "case 50:up=false;break;case 56:down=false;break;}}");
    if (!mapsMoved) {
        out.append('}');
        endLine(out);
        return data;
    }
    endLine(out);

    const QByteArray resource = levelResourceName(level).toLatin1();
    out.append(bigFormMembers(parts.fields, resource));
    out.append('}');
    endLine(out);

    // The resource: the moved arrays in the order of their lines, then one
    // block per map shared by all the placements of its type.
    QByteArray arrays;
    for (const ArrayField& f : parts.fields)
        if (f.moved)
            appendNested(arrays, f.values, f.depth, f.isBoolean);
    std::vector<std::vector<int>> placementsOfType(static_cast<size_t>(capacity::backgroundTypes) + 1);
    std::vector<int> typeOrder;
    for (size_t i = 0; i < background.size(); ++i) {
        auto& list = placementsOfType[static_cast<size_t>(background[i].type)];
        if (list.empty())
            typeOrder.push_back(background[i].type);
        list.push_back(static_cast<int>(i));
    }
    QByteArray& res = data.resource;
    appendInt32(res, arrays.size());
    res.append(arrays);
    appendInt32(res, static_cast<qint64>(typeOrder.size()));
    for (int type : typeOrder)
        appendMap(res, backgroundTypes[type], placementsOfType[static_cast<size_t>(type)]);

    data.levelMembers = levelBuildOverride(level - 1);
    return data;
}

QByteArray levelDataClass(const Project& project, int level, const LevelPlacements& placements)
{
    return levelData(project, level, placements).dataClass;
}

} // namespace karvento
