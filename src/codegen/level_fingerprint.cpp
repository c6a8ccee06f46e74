#include "codegen/level_fingerprint.h"

#include <QHashFunctions>

#include <cstring>

#ifndef KARVENTO_GENERATOR_REVISION
#error "KARVENTO_GENERATOR_REVISION names the sources that write the game (CMakeLists.txt)"
#endif

namespace karvento {

namespace {

// A field added to one of these tables must join the fingerprint below, or a
// change to it would leave the level's old files in place; the sizes catch
// the addition at compile time.
static_assert(sizeof(BackgroundType) == 160, "a field of BackgroundType is missing from the fingerprint");
static_assert(sizeof(PlacedBackground) == 80, "a field of PlacedBackground is missing from the fingerprint");
static_assert(sizeof(ActiveType) == 528, "a field of ActiveType is missing from the fingerprint");
static_assert(sizeof(PlacedActive) == 80, "a field of PlacedActive is missing from the fingerprint");
static_assert(sizeof(ActiveLevelState) == 32, "a field of ActiveLevelState is missing from the fingerprint");
static_assert(sizeof(BackgroundLevelState) == 8, "a field of BackgroundLevelState is missing from the fingerprint");
static_assert(sizeof(EventRow) == 176, "a field of EventRow is missing from the fingerprint");

// Everything but the tile maps goes through one buffer, hashed once; a map is
// hashed where it lies and only its hash joins the buffer. Each text is
// preceded by its length, so that no two different inputs make the same bytes.
class Fingerprint {
public:
    void number(qint64 value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void text(const QString& text)
    {
        number(text.size());
        bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    }
    void bytes(const QByteArray& bytes)
    {
        number(bytes.size());
        bytes_.append(bytes);
    }
    void addBlock(const void* data, size_t size)
    {
        number(static_cast<qint64>(size));
        number(static_cast<qint64>(size == 0 ? 0 : qHashBits(data, size, seed)));
    }
    quint64 value() const { return qHashBits(bytes_.constData(), size_t(bytes_.size()), seed); }

private:
    // Fixed, so that the number stays the same from one run to the next; not
    // zero, so that Qt takes its fast hash where the processor has one.
    static constexpr size_t seed = 0x6b617276656e746fULL;
    QByteArray bytes_;
};

void addType(Fingerprint& f, const BackgroundType& t)
{
    for (const QString* text : {&t.fileName, &t.bitmapName, &t.pictureName, &t.tilesPicture})
        f.text(*text);
    for (int value : {t.tileWidth, t.tileHeight, t.columns, t.rows, t.objectId, t.typeIndex, t.obstacle, int(t.loaded)})
        f.number(value);
    const std::vector<int>& cells = t.cells.stored();
    f.addBlock(cells.data(), cells.size() * sizeof(int));
}

void addPlaced(Fingerprint& f, const PlacedBackground& p)
{
    f.text(p.typeText);
    f.text(p.bitmapName);
    for (int value : {p.x, p.y, p.objectId, p.typeIndex, p.tileWidth, p.tileHeight, int(p.present)})
        f.number(value);
}

void addType(Fingerprint& f, const ActiveType& t)
{
    for (const QString* text : {&t.fileName, &t.bitmapName, &t.pictureName, &t.controlMode, &t.framesPicture})
        f.text(*text);
    for (int value : {t.frameWidth, t.frameHeight, t.frameCount, t.objectId, t.typeIndex})
        f.number(value);
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                f.number(t.anim(s, d, k));
}

void addPlaced(Fingerprint& f, const PlacedActive& p)
{
    f.text(p.typeText);
    f.text(p.bitmapName);
    for (int value : {p.x, p.y, p.objectId, p.typeIndex, p.width, p.height, int(p.present)})
        f.number(value);
}

void addRow(Fingerprint& f, const EventRow& row)
{
    f.text(row.conditionText);
    f.text(row.conditionCode);
    f.text(row.kind);
    f.number(int(row.countsExtraEvent));
    for (int o = 1; o <= capacity::objectSlots; ++o)
        f.text(row.conditionObjects[o]);
    for (int c = 1; c <= capacity::actionColumns; ++c) {
        f.text(row.actionText[c]);
        f.text(row.actionCode[c]);
        for (int o = 1; o <= capacity::objectSlots; ++o)
            f.text(row.actionObjects[c][o]);
    }
}

} // namespace

quint64 levelFingerprint(const Project& project, int level, const QByteArray& levelTemplate,
                         const DataClassLimits& limits)
{
    Fingerprint f;
    f.bytes(QByteArray(KARVENTO_GENERATOR_REVISION));
    f.number(level);
    f.bytes(levelTemplate);
    f.number(limits.constructorBytes);
    f.number(limits.constants);

    // Whole tables rather than their counted parts: what the generator reads
    // is then surely inside.
    const BackgroundLevelState& background = project.backgroundState[level];
    f.number(background.placedCount);
    f.number(background.typeCount);
    for (int i = 1; i <= capacity::backgroundTypes; ++i)
        addType(f, project.backgroundTypes[level][i]);
    for (int i = 1; i <= capacity::backgroundPlaced; ++i)
        addPlaced(f, project.backgroundPlaced[level][i]);

    const ActiveLevelState& active = project.activeState[level];
    f.number(active.placedCount);
    f.number(active.typeCount);
    for (int i = 1; i <= capacity::activeTypes; ++i)
        f.number(active.typeMoveKind[i]);
    for (int i = 1; i <= capacity::activeTypes; ++i)
        addType(f, project.activeTypes[level][i]);
    for (int i = 1; i <= capacity::activePlaced; ++i)
        addPlaced(f, project.activePlaced[level][i]);

    f.number(project.rowCount[level]);
    f.number(project.eventCount[level]);
    f.number(project.actionCount[level]);
    for (int r = 1; r <= capacity::eventRowsStored; ++r)
        addRow(f, project.events[level][r]);
    return f.value();
}

} // namespace karvento
