// The whole project in memory: fixed-capacity tables indexed from 1, held once
// and shared by every editor, the project file, the import and the converter.
#pragma once

#include "model/capacities.h"
#include "model/one_based.h"

#include <QString>

#include <array>
#include <vector>

namespace karvento {

// Per-level background counts.
struct BackgroundLevelState {
    int placedCount = 0;
    int typeCount = 0;
};

// Tile numbers of a map, [row][column] from 1. Storage grows only when a cell
// is written, so empty types cost nothing.
class TileCells {
public:
    // Inline: the converter reads every cell of every map.
    int operator()(int row, int column) const
    {
        const size_t i = index(row, column);
        return cells_.empty() ? 0 : cells_[i];
    }
    int& operator()(int row, int column);
    bool operator==(const TileCells& other) const;
    bool operator!=(const TileCells& other) const { return !(*this == other); }
    // The cells as kept: empty until one is written, then all of them, row by row.
    const std::vector<int>& stored() const { return cells_; }

private:
    static size_t index(int row, int column)
    {
        if (row < 1 || row > capacity::mapRows)
            throwIndexOutOfRange(row, capacity::mapRows);
        if (column < 1 || column > capacity::mapColumns)
            throwIndexOutOfRange(column, capacity::mapColumns);
        return static_cast<size_t>((row - 1) * capacity::mapColumns + (column - 1));
    }
    std::vector<int> cells_;
};

// One background type: a tile map cut from one picture.
struct BackgroundType {
    QString fileName;
    QString bitmapName;
    QString pictureName;
    QString tilesPicture;
    int tileWidth = 0;
    int tileHeight = 0;
    int columns = 0;
    int rows = 0;
    int objectId = 0;
    int typeIndex = 0;
    int obstacle = 0;
    TileCells cells;
    bool loaded = false;
};

// One placed background object.
struct PlacedBackground {
    QString typeText;
    int x = 0;
    int y = 0;
    int objectId = 0;
    int typeIndex = 0;
    QString bitmapName;
    // Copies of the type's tile size, for the hit boxes and the project
    // file; the level canvas keeps them up to date (keepSizeCopies).
    int tileWidth = 0;
    int tileHeight = 0;
    bool present = false;
};

// Per-level active-object counts, and the movement kind of each active type
// (saved in project.prg and given to the game).
struct ActiveLevelState {
    OneBased<int, capacity::activeTypes> typeMoveKind;
    int placedCount = 0;
    int typeCount = 0;
};

// The movement kind «платформер» as the editor and the game know it.
// project.prg keeps it as 8 directions (kind 1), which older readers accept,
// and behaviours.ini says which of those are platformers.
constexpr int platformerMoveKind = 4;

// What a type of movement kind «платформер» does (the game's PlatformerRules):
// gravity in tenths of a pixel per frame per frame, the highest fall, the
// walking speed and the jump's starting speed in pixels per frame.
struct PlatformerRules {
    int gravity = 10;
    int maxFall = 8;
    int walkSpeed = 3;
    int jumpStrength = 8;
    bool doubleJump = false;
    bool operator==(const PlatformerRules& o) const
    {
        return gravity == o.gravity && maxFall == o.maxFall && walkSpeed == o.walkSpeed
            && jumpStrength == o.jumpStrength && doubleJump == o.doubleJump;
    }
    bool operator!=(const PlatformerRules& o) const { return !(*this == o); }
};

// What the game can take of each rule: beyond these a jump or a fall
// leaves the screen between two frames.
namespace platformerLimits {
constexpr int gravityLeast = 1;
constexpr int gravityMost = 100;
constexpr int fallLeast = 1;
constexpr int fallMost = 64;
constexpr int walkMost = 32;
constexpr int jumpMost = 64;
}

// The rules with each value brought within the limits above.
PlatformerRules keptWithinLimits(PlatformerRules rules);

// Per level, what project.prg has no place for (behaviours.ini beside it):
// the platformer rules of each active type and the «платформа» mark of each
// background type (passable from below, solid from above).
struct LevelBehaviours {
    OneBased<PlatformerRules, capacity::activeTypes> platformer;
    std::array<bool, capacity::backgroundTypes> platform{};
    bool operator==(const LevelBehaviours& o) const { return platformer == o.platformer && platform == o.platform; }
};

// Frame numbers of an active type: [slot 1..6][direction 1..4][kind 1..4].
class AnimTable {
public:
    int operator()(int slot, int direction, int kind) const { return values_[index(slot, direction, kind)]; }
    int& operator()(int slot, int direction, int kind) { return values_[index(slot, direction, kind)]; }
    bool operator==(const AnimTable& other) const { return values_ == other.values_; }
    bool operator!=(const AnimTable& other) const { return !(*this == other); }

private:
    static size_t index(int slot, int direction, int kind);
    std::array<int, capacity::frameSlots * capacity::directions * capacity::animKinds> values_{};
};

// One active type: an animated sprite cut from one picture strip.
struct ActiveType {
    QString fileName;
    QString bitmapName;
    QString pictureName;
    QString controlMode;
    QString framesPicture;
    int frameWidth = 0;
    int frameHeight = 0;
    int frameCount = 0;
    int objectId = 0;
    int typeIndex = 0;
    AnimTable anim;
};

// One placed active object.
struct PlacedActive {
    QString typeText;
    int x = 0;
    int y = 0;
    int objectId = 0;
    int typeIndex = 0;
    QString bitmapName;
    // The size of the picture, for the hit boxes and the project file; the
    // level canvas keeps it up to date (keepSizeCopies).
    int width = 0;
    int height = 0;
    bool present = false;
};

// The indicator strip of a level.
struct IndicatorStrip {
    QString text;
    int x = 0;
    int y = 0;
    QString bitmapName;
    int width = 0;
    int height = 0;
    QString orientation;
    std::array<int, 4> unused{};
    bool following = false;
};

// One row of a level's event sheet.
struct EventRow {
    QString conditionText;
    QString conditionCode;
    OneBased<QString, capacity::objectSlots> conditionObjects;
    OneBased<QString, capacity::actionColumns> actionText;
    OneBased<QString, capacity::actionColumns> actionCode;
    OneBased<OneBased<QString, capacity::objectSlots>, capacity::actionColumns> actionObjects;
    QString kind; // "event", "group", "comment" or empty
    // The row's condition took one more eventCount than its own (see
    // BuiltCondition). Not in project.prg: a reopened sheet shows that count
    // as a row of its own, so eventCount equals rowCount again there.
    bool countsExtraEvent = false;
};

// Entries compare field by field: the undo of the editors tells a real change
// from a click that changed nothing.
bool operator==(const PlacedBackground& a, const PlacedBackground& b);
bool operator==(const PlacedActive& a, const PlacedActive& b);
bool operator==(const IndicatorStrip& a, const IndicatorStrip& b);
bool operator==(const EventRow& a, const EventRow& b);

// The tables of the open project and nothing else: which level an editor
// shows, the settings and whether anything is unsaved belong to the session
// (persistence/project_session.h).
class Project {
public:
    Project();

    // The folder project.prg lives in: where the project's objects, res and
    // src are found. Empty until a project is created or opened.
    QString projectDir;
    // Levels in use, 1..capacity::levels; the script editor lists this many.
    int levelCount = 1;

    // The next object number per level: every type and placement takes one.
    OneBased<int, capacity::objectCounters> objectCounter;
    // Per level: how many background types are loaded and placements made.
    OneBased<BackgroundLevelState, capacity::backgroundTableLevels> backgroundState;
    // Per level: the loaded tile maps (types), in load order.
    OneBased<OneBased<BackgroundType, capacity::backgroundTypes>, capacity::backgroundTableLevels> backgroundTypes;
    // Per level: the tile maps placed on the level (placements of a type).
    OneBased<OneBased<PlacedBackground, capacity::backgroundPlaced>, capacity::backgroundTableLevels> backgroundPlaced;
    // Per level: sprite counts and the movement kind of each sprite type.
    OneBased<ActiveLevelState, capacity::activeTableLevels> activeState;
    // Per level: the loaded sprites (types), in load order.
    OneBased<OneBased<ActiveType, capacity::activeTypes>, capacity::activeTableLevels> activeTypes;
    // Per level: the sprites placed on the level.
    OneBased<OneBased<PlacedActive, capacity::activePlaced>, capacity::activeTableLevels> activePlaced;
    // Per level: the platformer rules and platform marks (behaviours.ini).
    OneBased<LevelBehaviours, capacity::activeTableLevels> behaviours;
    // Per level: the lives indicator placed on it, if any.
    OneBased<IndicatorStrip, capacity::backgroundTableLevels> indicators;

    // The event sheet: the rows of every level.
    OneBased<OneBased<EventRow, capacity::eventRowsStored>, capacity::activeTableLevels> events;
    // Per level: rows shown in the sheet.
    OneBased<int, capacity::counterTableLevels> rowCount;
    // Per level: conditions counted for the game (one more for some entries).
    OneBased<int, capacity::counterTableLevels> eventCount;
    // Per level: actions placed, up to the stored rows.
    OneBased<int, capacity::counterTableLevels> actionCount;

    // Adding entries: each raises its count and returns the new entry, or
    // refuses with KarventoError when the capacity is reached (nothing changes).
    BackgroundType& addBackgroundType(int level);
    PlacedBackground& addBackgroundPlacement(int level);
    ActiveType& addActiveType(int level);
    PlacedActive& addActivePlacement(int level);
    int addLevel(); // returns the new levelCount

    // Empties what a new project must not show: counters, type and placed
    // counts, movement kinds and indicators of every level.
    void clear();
    // Empties the event sheets of all levels.
    void clearEvents();
};

} // namespace karvento
