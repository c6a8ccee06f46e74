/*
 * Writes the binary resource of a level and the Java source that reads it back. The resource holds
 * the byte length of the array part, the moved arrays, the number of maps and a block per map. The
 * Java side reads it twice: an initialiser block fills the moved fields while the data class is
 * constructed, and fillMaps later skips the array part and sets the cells of the tiled layers. The
 * build override calls fillMaps once the layers exist. A change to what is written here needs the
 * same change in the Java text.
 */
#include "codegen/level_resource.h"

#include "codegen/java_text.h"

#include <algorithm>

namespace karvento {

namespace {

// Writes the high byte first, the order in which Java's DataInputStream.readInt reads: 258 gives
// 00 00 01 02. The value is cut to 32 bits, so it must already fit a Java int.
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
        // Four bytes is the widest form, so the search can end here. A value that needs two bytes
        // does not end it, since a later one may need four: 5 and 200 give 2, while 5, 200 and
        // 40000 give 4.
        if (v < -32768 || v > 32767)
            return 4;
        if (v < -128 || v > 127)
            width = 2;
    }
    return width;
}

// Keeps the low bytes of the two's complement value, high byte first, as readByte, readShort and
// readInt take them: -2 in two bytes is FF FE. The width must come from signedWidth over the same
// values, or high bits would be lost.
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

// The layout the readers of resourceReaders expect: a count, then the
// elements; int[] also has the byte width of its values.
void appendNested(QByteArray& out, const NestedArray& array, int depth, bool isBoolean)
{
    if (depth == 1) {
        appendInt32(out, static_cast<qint64>(array.leaves.size()));
        // Booleans go without a width byte, one byte to a value, and readBooleans expects none.
        if (isBoolean) {
            for (long long v : array.leaves)
                out.append(v != 0 ? '\1' : '\0');
            return;
        }
        // The width is chosen for each innermost array on its own, so one large value does not
        // widen its neighbours. The values 1 and 300 come out as count 00 00 00 02, width 02, then
        // 00 01 and 01 2C. An empty array still gets its width byte, because readInts reads it
        // before looking at the elements.
        const int width = signedWidth(array.leaves);
        out.append(static_cast<char>(width));
        for (long long v : array.leaves)
            appendSigned(out, v, width);
        return;
    }
    // Each nested array carries its own count, so rows may differ in length or be empty.
    appendInt32(out, static_cast<qint64>(array.items.size()));
    for (const NestedArray& item : array.items)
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
    // A negative size counts as 0, which leaves a block of header fields with no cells; the
    // reader's row loop then does nothing.
    const int rows = std::max(0, type.rows);
    const int columns = std::max(0, type.columns);
    int largest = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            largest = std::max(largest, type.cells(r, c));
    // Cells are unsigned here, unlike the values of signedWidth: 200 takes one byte, 256 takes two
    // and 65536 four. The Java reader masks the bytes with 255 to undo the sign of Java's byte. A
    // map of empty cells has largest 0 and takes one byte per cell.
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

// The reader named here must match the layout appendNested gives the same field. Boolean fields
// are read as depth 1 whatever their depth says, and depths other than 1 and 2 get the three-level
// reader.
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

} // namespace

// Levels count from 1 but the names from 0, so level 1 has etap0.dat.
QString levelResourceName(int level)
{
    return QStringLiteral("etap%1.dat").arg(level - 1);
}

QByteArray levelResource(const Project& project, int level, const LevelPlacements& placements,
                         const std::vector<ArrayField>& fields)
{
    const auto& backgroundTypes = project.backgroundTypes[level];
    const std::vector<GamePlacement>& background = placements.background;
    // Collected apart from the result because their total length has to stand before them.
    QByteArray arrays;
    for (const ArrayField& f : fields)
        if (f.moved)
            appendNested(arrays, f.values, f.depth, f.isBoolean);
    // One slot more than there are types, since types count from 1 and index the vector directly.
    std::vector<std::vector<int>> placementsOfType(static_cast<size_t>(capacity::backgroundTypes) + 1);
    std::vector<int> typeOrder;
    // The maps refer to placements by i, the position from 0 in the background list, not by the
    // number in the level's table, because fillMaps uses it as an index into the layers.
    // Placements of types 3, 1, 3 give the type order 3, 1 with positions 0 and 2 for type 3 and
    // position 1 for type 1.
    for (size_t i = 0; i < background.size(); ++i) {
        auto& list = placementsOfType[static_cast<size_t>(background[i].type)];
        if (list.empty())
            typeOrder.push_back(background[i].type);
        list.push_back(static_cast<int>(i));
    }
    QByteArray res;
    // The length serves both readers: arrays() reads that many bytes at once, and fillMaps skips
    // as many to reach the maps. With nothing moved it is 0.
    appendInt32(res, arrays.size());
    res.append(arrays);
    appendInt32(res, static_cast<qint64>(typeOrder.size()));
    for (int type : typeOrder)
        appendMap(res, backgroundTypes[type], placementsOfType[static_cast<size_t>(type)]);
    return res;
}

// CLDC 1.1 has no buffered stream, so the arrays are read into memory at once
// (they are small) and the maps a row at a time.
QByteArray resourceReaders(int level, const std::vector<ArrayField>& fields)
{
    // The leading slash makes Java look from the root of the JAR instead of the package of the
    // class.
    const QString resource = QLatin1Char('/') + levelResourceName(level);
    const QByteArray open = "getClass().getResourceAsStream(" + javaString(resource) + ")";
    const QByteArray failed = "throw new RuntimeException(" + javaString(resource + QStringLiteral(": ")) + "+e);";
    QByteArray out;
    QByteArray reads;
    // The assignments follow the order of fields, as levelResource does when it writes. Both must
    // get the same fields with the same moved marks, or an array would be read from another one's
    // bytes.
    for (const ArrayField& field : fields) {
        if (field.moved) {
            reads.append(field.name);
            reads.append('=');
            reads.append(readerCall(field));
            reads.append(';');
        }
    }
    // An instance initialiser, so the fields are filled during construction. The IOException is
    // rethrown unchecked, which spares the constructor a throws clause. If nothing moved, the
    // block is left out.
    if (!reads.isEmpty()) {
        out.append("{try{java.io.DataInputStream in=arrays();" + reads + "}catch(java.io.IOException e){" + failed + "}}");
        endLine(out);
    }
    // getResourceAsStream answers null for an absent resource, so the test turns that into an
    // exception that carries the file's name.
    out.append("java.io.DataInputStream open(){java.io.InputStream s=" + open
               + ";if(s==null){throw new RuntimeException(" + javaString(resource)
               + ");}return new java.io.DataInputStream(s);}");
    endLine(out);
    out.append("java.io.DataInputStream arrays()throws java.io.IOException{java.io.DataInputStream in=open();"
               "byte[]b=new byte[in.readInt()];in.readFully(b);in.close();"
               "return new java.io.DataInputStream(new java.io.ByteArrayInputStream(b));}");
    endLine(out);
    // readByte and readShort extend the sign, which is why the writer picks the width by signed
    // ranges.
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
QByteArray levelBuildOverride(int level)
{
    const int k = level - 1;
    QByteArray out;
    // The parameter types must equal those of the build it overrides; with a different list Java
    // would see an overload, and the template's call would pass it by.
    out.append("void build(String[]adfon,int[][]pole,int[]tileWidth,int[]tileHeight,int[]columns,int[]rows,"
               "int[]fonxt,int[]fonyt,int[]number_fon,boolean[]fon_obstacle,int quanfon,String[]adobj,"
               "int[]tileWidthob,int[]tileHeightob,int[]raspxob,int[]raspyob,int[]group_obj,int[]type_obj,"
               "int[][][]obj_go,int[][][]obj_stop,int[][][]obj_dead,int quanobj,String adlives,int lives_xt,"
               "int lives_yt,int lives_w,int lives_h,int skorobj1){");
    endLine(out);
    // The template's build runs first because it makes the layers that fillMaps writes into.
    out.append("super.build(adfon,pole,tileWidth,tileHeight,columns,rows,fonxt,fonyt,number_fon,fon_obstacle,"
               "quanfon,adobj,tileWidthob,tileHeightob,raspxob,raspyob,group_obj,type_obj,obj_go,obj_stop,"
               "obj_dead,quanobj,adlives,lives_xt,lives_yt,lives_w,lives_h,skorobj1);");
    endLine(out);
    // Gives etap0data.fillMaps(maps) for level 1, with the same K as the resource name.
    out.append("etap");
    appendNumber(out, k);
    out.append("data.fillMaps(maps);}");
    endLine(out);
    return out;
}

} // namespace karvento
