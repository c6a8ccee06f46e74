// The action catalogue as data: one entry per entry of the column menus, with
// its dialog and the pieces of its display text and Java statement (see
// catalogue_builder.h); and the placing of a chosen action into the current cell.
#pragma once

#include "events/catalogue_builder.h"
#include "events/event_sheet.h"

#include <optional>

namespace karvento {

enum class ActionDialog {
    None,
    Value,
    ObjectNumber,
    Sound,
    Music,
    Tone,
    VariableValue,
    Message,
    CreateObject,  // a type (G) and a place: X as V/W, Y as SecondV/SecondW
    AnimationType  // one of animation_types.h
};

// The recorded objects are O (the column's object), then G.
struct ActionEntry : CatalogueEntry<ColumnMenu, ActionDialog> {
    using CatalogueEntry::CatalogueEntry;
};

// In menu order, including the disabled entries and those without a handler.
const std::vector<ActionEntry>& actionCatalogue();
const ActionEntry* findAction(ColumnMenu menu, const QStringList& path);

struct ActionParams {
    int o = 0;       // object of the column
    int g = 0;       // second object (object number dialog)
    QString v;       // value as typed
    QString w;       // value translated
    QString sound;   // the sound file, or the tone (sound_actions.h)
    QString variable; // a game variable's name (variable value dialog)
    QString messageShown; // the message dialog's parts (message_action.h)
    QString messageJava;
    QString v2;      // a second value (the Y of «создать объект») as typed
    QString w2;      // and translated
    int animation = 0; // an animation type (animation_types.h)
};

// BuiltAction is declared with the sheet that keeps it (event_sheet.h).
BuiltAction assembleAction(const ActionEntry& entry, const ActionParams& params);

// Which entry, with which values, made the action in a cell: what
// "изменить" asks again, its dialog starting from the old value. The cell keeps
// only texts, so the entries of the column's menu are built again and the one
// giving the same text and Java wins. The value of an entry whose text shows
// the translation (W) comes back as typed only when it translates to itself
// (a plain number); otherwise v is empty and only w is known.
struct IdentifiedAction {
    const ActionEntry* entry = nullptr;
    ActionParams params;
};
std::optional<IdentifiedAction> identifyAction(const EventRow& row, int column);

// Places the entry into the sheet's current cell: builds it with O, the
// object of the cell's column, and hands it to EventSheet::putAction, which
// stores the texts and the objects (O, then G) and counts the placement.
// An entry without a handler, or a cell no action may go into, places nothing.
void placeAction(EventSheet& sheet, const ActionEntry& entry, ActionParams params);

} // namespace karvento
