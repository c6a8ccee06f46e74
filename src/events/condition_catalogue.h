// The condition catalogue as data: one entry per menu entry of the catalogue
// window, with its parameter dialog and the pieces of its display text and
// Java expression (see catalogue_builder.h); and the building of a chosen
// condition for the new row.
#pragma once

#include "events/catalogue_builder.h"
#include "events/event_sheet.h"

namespace karvento {

enum class ConditionDialog {
    None,
    TwoValueComparison,
    SingleValueComparison,
    KeySelection,
    Timer,
    Detection,
    ObjectNumber,
    VariableComparison,
    AnimationType // one of animation_types.h but «по состоянию»
};

// The menus of the catalogue window, numbered like its pictures
// (sheet_geometry.h): one for each category picture 1..7, and Object, which
// the five object pictures share.
enum class ConditionMenu { Special = 1, Sound, Script, ObjectCategory, Control, Player, Timer, Object };
constexpr int conditionMenuCount = static_cast<int>(ConditionMenu::Object);
// The menu that catalogue picture k (1..12) opens.
constexpr ConditionMenu conditionMenuOfPicture(int k)
{
    return k < conditionMenuCount ? static_cast<ConditionMenu>(k) : ConditionMenu::Object;
}

// The recorded objects are N, then M.
struct ConditionEntry : CatalogueEntry<ConditionMenu, ConditionDialog> {
    using CatalogueEntry::CatalogueEntry;
    bool countsExtraEvent = false; // adds one more to eventCount when stored
};

// In menu order; disabled entries are there to be shown greyed.
const std::vector<ConditionEntry>& conditionCatalogue();
// The entry of menu with that path, or nullptr.
const ConditionEntry* findCondition(ConditionMenu menu, const QStringList& path);

// What the parameter dialogs returned, and the object under the pointer.
struct ConditionParams {
    int n = 0;
    int m = 0;
    int level = 1;          // the edited level
    QString partText;
    QString partCode;
    int timerValue = 0;
    QString keyToken;
    QString keyCode;
    int minRadius = 0;
    int maxRadius = 0;
    QString variable;       // a game variable's name (with partText, partCode of its comparison)
    int animation = 1;      // an animation type (animation_types.h)
};

// The condition of entry with those parameters, as EventSheet::finishNewRow
// keeps it (BuiltCondition is declared with the sheet, in event_sheet.h).
BuiltCondition assembleCondition(const ConditionEntry& entry, const ConditionParams& params);

} // namespace karvento
