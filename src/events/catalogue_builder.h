// How the two catalogues (conditions, actions) are written and built. Each is
// a table of entries; an entry is data: where it sits in the menus, which
// dialog asks for its values, its display text and its Java fragment as
// pieces, and the objects it records. Choosing an entry fills the named
// values of its pieces and joins them (buildEntry); the catalogues differ only
// in their menus, their dialogs and where the values come from.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace karvento {

// ---- pieces: literal text and named values, joined in order ----

enum class Slot {
    Literal,
    FirstObject,  // N of a condition (the object under the pointer), O of an action (its column's object)
    SecondObject, // the other object, typed in a dialog: M of a condition, G of an action
    GameLevel,    // current level minus one: the level number in the game
    PartText,     // P
    PartCode,     // C
    Timer,        // T, milliseconds
    KeyToken,     // K as shown
    KeyTokenJava, // K as the game names it (star, pound)
    KeyCode,      // Kc
    MinRadius,
    MaxRadius,
    V,            // value as typed
    W,            // value translated
    SoundFile,    // a sound of the project ("coin.wav"); Tone and ToneText: a tone (sound_actions.h)
    Tone,
    ToneText,
    Variable,     // a game variable's name as shown
    VariableJava, // the same variable as the game names it
    MessageShown, // a message's text, place and time as the sheet shows them
    MessageJava,  // the same as the arguments of the game's message(...)
    SecondV,      // a second value as typed (the Y of a place), and translated
    SecondW,
    AnimationType, // an animation type as the game numbers it (animation_types.h), and as shown
    AnimationName,
    Count
};

struct Piece {
    Slot slot = Slot::Literal;
    QString text; // for Literal
};
using Pieces = std::vector<Piece>;

inline Piece lit(const char* utf8) { return Piece{Slot::Literal, QString::fromUtf8(utf8)}; }
inline Piece val(Slot slot) { return Piece{slot, QString()}; }

inline void appendPieces(Pieces& out, const char* utf8) { out.push_back(lit(utf8)); }
inline void appendPieces(Pieces& out, const Piece& piece) { out.push_back(piece); }
inline void appendPieces(Pieces& out, const Pieces& pieces) { out.insert(out.end(), pieces.begin(), pieces.end()); }

// The parts in order, each a literal (UTF-8), a piece or a run of pieces:
// pieces("(obtime>", T, ")").
template <typename... Parts>
Pieces pieces(const Parts&... parts)
{
    Pieces out;
    (appendPieces(out, parts), ...);
    return out;
}

// "[gr_obj[" X "][kr" X "]]": the current instance of the object in slot X.
Pieces instanceOf(Slot object);
// "gr_obj[" X "][kr" X "]": the slot of that instance, as the game's methods take it.
Pieces copyOf(Slot object);

class PieceValues {
public:
    QString& operator[](Slot slot) { return values_[static_cast<size_t>(slot)]; }
    const QString& operator[](Slot slot) const { return values_[static_cast<size_t>(slot)]; }

private:
    std::array<QString, static_cast<size_t>(Slot::Count)> values_;
};

// Values holding the numbers of the two objects; the catalogue fills in the rest.
PieceValues objectValues(int first, int second);

QString assemble(const Pieces& pieces, const PieceValues& values);

// ---- entries ----

// Which objects an entry records into its object list: FirstObject, then SecondObject.
enum class RecordedObjects { None, First, FirstAndSecond };

// One entry of a catalogue. Menu names the menu it is in (a picture of the
// condition window, a column menu of the sheet); Dialog the dialog that asks
// for its values when it is chosen.
template <typename MenuT, typename DialogT>
struct CatalogueEntry {
    using Menu = MenuT;
    using Dialog = DialogT;

    CatalogueEntry() = default;
    // An entry that can be chosen.
    CatalogueEntry(Menu menu, QStringList path, Dialog dialog, Pieces text, Pieces code,
                   RecordedObjects objects = RecordedObjects::None)
        : menu(menu), menuPath(std::move(path)), dialog(dialog), text(std::move(text)), code(std::move(code)),
          objects(objects)
    {
    }

    Menu menu{};
    QStringList menuPath; // submenus, then the entry's caption
    bool enabled = true;  // false: shown greyed
    bool handled = true;  // false: shown, does nothing when chosen
    Dialog dialog{};
    Pieces text;          // the display text
    Pieces code;          // the Java fragment
    RecordedObjects objects = RecordedObjects::None;
};

// An entry shown greyed, which cannot be chosen.
template <typename Entry>
Entry greyed(typename Entry::Menu menu, QStringList path)
{
    Entry e;
    e.menu = menu;
    e.menuPath = std::move(path);
    e.enabled = false;
    e.handled = false;
    return e;
}

// An entry that can be chosen and does nothing.
template <typename Entry>
Entry inert(typename Entry::Menu menu, QStringList path)
{
    Entry e = greyed<Entry>(menu, std::move(path));
    e.enabled = true;
    return e;
}

// The entry of table in that menu with that path, or nullptr.
template <typename Entry>
const Entry* findEntry(const std::vector<Entry>& table, const typename Entry::Menu& menu, const QStringList& path)
{
    for (const Entry& e : table)
        if (e.menu == menu && e.menuPath == path)
            return &e;
    return nullptr;
}

// ---- building a chosen entry ----

struct BuiltEntry {
    QString text;
    QString code;
    QStringList objects; // in recording order
};

BuiltEntry buildEntry(const Pieces& text, const Pieces& code, RecordedObjects objects, const PieceValues& values);

template <typename Menu, typename Dialog>
BuiltEntry buildEntry(const CatalogueEntry<Menu, Dialog>& entry, const PieceValues& values)
{
    return buildEntry(entry.text, entry.code, entry.objects, values);
}

} // namespace karvento
