/*
 * Joins an entry's pieces with one set of values into display text and Java code, then records
 * object numbers from those same values.
 */
#include "events/catalogue_builder.h"

#include "model/rounding.h"

namespace karvento {

Pieces instanceOf(Slot object)
{
    return pieces("[gr_obj[", val(object), "][kr", val(object), "]]");
}

Pieces copyOf(Slot object)
{
    // For object 3 this joins to gr_obj[3][kr3]; instanceOf adds the outer brackets.
    return pieces("gr_obj[", val(object), "][kr", val(object), "]");
}

PieceValues objectValues(int first, int second)
{
    PieceValues v;
    v[Slot::FirstObject] = plainNumber(first);
    v[Slot::SecondObject] = plainNumber(second);
    return v;
}

QString assemble(const Pieces& pieces, const PieceValues& values)
{
    QString out;
    // A slot nobody filled adds nothing, since its QString starts out empty.
    for (const Piece& piece : pieces)
        out += piece.slot == Slot::Literal ? piece.text : values[piece.slot];
    return out;
}

BuiltEntry buildEntry(const Pieces& text, const Pieces& code, RecordedObjects objects, const PieceValues& values)
{
    BuiltEntry built{assemble(text, values), assemble(code, values), {}};
    if (objects != RecordedObjects::None)
        built.objects << values[Slot::FirstObject];
    if (objects == RecordedObjects::FirstAndSecond)
        built.objects << values[Slot::SecondObject];
    return built;
}

} // namespace karvento
