// The condition catalogue as data: one entry per menu entry of the catalogue
// window, with its parameter dialog and the pieces of its display text and
// Java expression (see catalogue_builder.h); and the storing of a chosen
// condition into the new row.
#pragma once

#include "events/catalogue_builder.h"

#include <QPoint>
#include <QRect>

namespace karvento {

class EventSheet;

enum class ConditionDialog { None, TwoValueComparison, SingleValueComparison, KeySelection, Timer, Detection, ObjectNumber };

// Pictures 1..7 are the categories; the five object pictures share one menu.
constexpr int objectConditionMenu = 8;

// menu is 1..7, or objectConditionMenu; the recorded objects are N, then M.
struct ConditionEntry : CatalogueEntry<int, ConditionDialog> {
    using CatalogueEntry::CatalogueEntry;
    bool countsExtraEvent = false; // adds one more to eventCount when stored
};

// In menu order; disabled entries are there to be shown greyed.
const std::vector<ConditionEntry>& conditionCatalogue();
// The entry of menu with that path, or nullptr.
const ConditionEntry* findCondition(int menu, const QStringList& path);

// What the parameter dialogs returned, and the object under the pointer.
struct ConditionParams {
    int n = 0;
    int m = 0;
    int level = 1;          // currentLevel
    QString partText;
    QString partCode;
    int timerValue = 0;
    QString keyToken;
    QString keyCode;
    int minRadius = 0;
    int maxRadius = 0;
};

struct BuiltCondition : BuiltEntry {};
BuiltCondition assembleCondition(const ConditionEntry& entry, const ConditionParams& params);

// Stores the chosen condition into the sheet's new row: its Java expression
// and objects, the extra eventCount where the entry has one, and the flag
// conditionChosen. Returns the display text for the row's label.
QString storeCondition(EventSheet& sheet, const ConditionEntry& entry, const ConditionParams& params);

// Layout of the catalogue's picture panel.
QRect categoryPicture(int k); // k = 1..7
QRect objectPicture(int k);   // k = 1..5
// The object (1..5) whose picture lies within 5 pixels of the last pointer
// position over the panel, the later one winning; previous when none does.
int objectUnderPointer(QPoint last, int previous);

} // namespace karvento
