// What the value, comparison, timer, detection and object number dialogs
// return, computed from the fields as typed. The dialogs only collect fields.
#pragma once

#include <QString>

#include <array>

namespace karvento {

// One relation of the comparison dialogs; the sign goes into both texts.
struct Relation {
    const char* caption;
    const char* sign;
};
// In the order of the radio buttons; the first ("равно") starts selected.
const std::array<Relation, 6>& relations();

// The two parts a comparison hands to the condition catalogue.
struct ComparisonParts {
    QString partText;
    QString partCode;
};

// A value field as the dialogs take it: translateValue of a non-empty text. An empty
// field is refused, since "{life=;}" or "(speed==)" cannot compile.
QString translateEnteredValue(const QString& typed);

// SingleValueComparisonDialog "Да": sign and typed value, sign and translation.
ComparisonParts compareOne(const QString& sign, const QString& typed);
// TwoValueComparisonDialog "Да": first, sign, second, as typed and translated.
ComparisonParts compareTwo(const QString& first, const QString& sign, const QString& second);

// ValueEntryDialog "Да": V as typed, W translated.
struct EnteredValue {
    QString typed;      // V
    QString translated; // W
};
EnteredValue enterValue(const QString& typed);

// TimerSetupDialog "Да": the three fields joined by "/" and the time in
// milliseconds. A field that is not a decimal number, or a time that rounds to
// 0 ms or less, raises KarventoError.
struct TimerSetup {
    QString partText;
    int timerValue = 0;
};
TimerSetup timerSetup(const QString& minutes, const QString& seconds, const QString& hundredths);

// DetectionSetupDialog "Да": "обнаружение от " MIN " до " MAX.
QString detectionPartText(int minRadius, int maxRadius);

} // namespace karvento
