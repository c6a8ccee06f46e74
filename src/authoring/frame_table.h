// The animation slots of an active object being edited: for each slot,
// direction and animation kind the frame number as the user typed it.
#pragma once

#include "model/capacities.h"
#include "model/project.h"

#include <QString>
#include <QStringList>

#include <array>

namespace karvento {

class FrameTable {
public:
    FrameTable();

    // [slot 1..6][direction 1..4][kind 1..4]; out of range raises KarventoError.
    const QString& text(int slot, int direction, int kind) const;
    void setText(int slot, int direction, int kind, const QString& text);
    void setNumber(int slot, int direction, int kind, int number);
    // The entry read as a number, rounded; text that is no number counts as 0 (empty slot).
    int number(int slot, int direction, int kind) const;

    // The numbers in the order of the object file.
    AnimTable toAnim() const;
    bool operator==(const FrameTable& other) const { return entries_ == other.entries_; }

private:
    static size_t index(int slot, int direction, int kind);
    std::array<QString, capacity::frameSlots * capacity::directions * capacity::animKinds> entries_;
};

// The texts of the animation kinds in the order of their numbers 1..4.
QStringList animationKindTexts();

} // namespace karvento
