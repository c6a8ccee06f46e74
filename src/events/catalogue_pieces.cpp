/*
 * Joins pieces in order, taking literals as written and other slots from values, empty if unset.
 */
#include "events/catalogue_pieces.h"

namespace karvento {

QString assemble(const Pieces& pieces, const PieceValues& values)
{
    QString out;
    for (const Piece& piece : pieces)
        out += piece.slot == Slot::Literal ? piece.text : values[piece.slot];
    return out;
}

} // namespace karvento
