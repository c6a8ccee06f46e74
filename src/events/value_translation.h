// Translation of a value typed in Russian words and digits into the Java
// expression the generated game evaluates.
#pragma once

#include <QString>

namespace karvento {

// The typed value in Java: "скорость + 5" gives "speed+5", "Х[объект2] - 10"
// gives "obj[2].getX()-10", an empty text gives an empty text. A character or
// word that has no translation, a text longer than maxValueLength or a
// character outside Windows-1251 raises KarventoError naming the part at fault.
// The arrangement of the parts is not checked: "5 +" translates as it stands.
QString translateValue(const QString& typed);

// A regular expression for one token of what translateValue can give: a
// digit, an arithmetic sign, a translated word or object token. Built from the
// same tables, so recognising stored code follows the translation.
const QString& translatedTokenPattern();

// Longest value translateValue takes: the translation never looked further than this.
constexpr int maxValueLength = 1000;

} // namespace karvento
