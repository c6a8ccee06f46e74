// Display texts and Java fragments of the catalogues are written as pieces:
// literal text and named values, joined in order when an entry is chosen.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace karvento {

enum class Slot {
    Literal,
    N,            // object number from the pointer (conditions)
    M,            // second object typed in a dialog (conditions)
    GameLevel,    // current level minus one: the level number in the game
    PartText,     // P
    PartCode,     // C
    Timer,        // T, milliseconds
    KeyToken,     // K as shown
    KeyTokenJava, // K as the game names it (star, pound)
    KeyCode,      // Kc
    MinRadius,
    MaxRadius,
    O,            // object of the action's column
    G,            // second object of an action
    V,            // value as typed
    W,            // value translated
    Count
};

struct Piece {
    Slot slot = Slot::Literal;
    QString text; // for Literal
};
using Pieces = std::vector<Piece>;

inline Piece lit(const char* utf8) { return Piece{Slot::Literal, QString::fromUtf8(utf8)}; }
inline Piece val(Slot slot) { return Piece{slot, QString()}; }

// Which objects an entry records into its object list.
enum class RecordedObjects { None, First, FirstAndSecond };

class PieceValues {
public:
    QString& operator[](Slot slot) { return values_[static_cast<size_t>(slot)]; }
    const QString& operator[](Slot slot) const { return values_[static_cast<size_t>(slot)]; }

private:
    std::array<QString, static_cast<size_t>(Slot::Count)> values_;
};

QString assemble(const Pieces& pieces, const PieceValues& values);

} // namespace karvento
