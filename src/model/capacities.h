// How much a project can hold. Every operation that adds an entry checks these.
#pragma once

namespace karvento {

namespace capacity {
constexpr int levels = 20;                 // levels a project can have
// Levels each per-level table has room for; a level beyond a table's count
// holds nothing of that kind.
constexpr int backgroundTableLevels = 20;  // per level: background types, placed backgrounds, indicator strip
constexpr int activeTableLevels = 30;      // per level: active types, placed active objects, event rows
constexpr int backgroundTypes = 100;          // background types per level
constexpr int backgroundPlaced = 100;         // placed background objects per level
constexpr int activeTypes = 100;       // active types per level
constexpr int activePlaced = 100;      // placed active objects per level
constexpr int mapRows = 100;
constexpr int mapColumns = 100;
constexpr int frameSlots = 6;
constexpr int directions = 4;
constexpr int animKinds = 4;
constexpr int objectCounters = 100;
constexpr int eventRowsStored = 50;    // rows per level in the sheet's table
constexpr int eventRowsShown = 20;     // row slots of the event sheet
constexpr int actionColumns = 20;
constexpr int objectSlots = 5;         // object numbers recorded per condition or action
constexpr int counterTableLevels = 20;     // per level: the event sheet's row, condition and action counts
// Pixels a side of any picture the program reads, and so of any tile, frame or
// strip cut from one: phones draw far less, and the cap keeps a decoded
// picture within 64 MB.
constexpr int pictureSide = 4096;
// How far from the level's origin a placed object may stand: room for the
// largest map beside it without an int overflow in x + width.
constexpr int levelCoordinate = 1000000;
// Fragments across or down of the largest grid the map editor cuts a picture
// into; a map cell holds 0 (empty) up to the square of it.
constexpr int tileGridSide = 20;
}

} // namespace karvento
