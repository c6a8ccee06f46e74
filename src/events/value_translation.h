// Translation of a value typed in Russian words and digits into the Java
// expression the generated game evaluates.
#pragma once

#include <QString>

namespace karvento {

// The typed value in Java: "скорость + 5" gives "speed+5", "Х[объект2] - 10"
// gives "obj[2].getX()-10", an empty text gives an empty text. A character or
// word that has no translation, a text longer than maxValueLength or a
// character outside Windows-1251 raises KarventoError naming the part at fault;
// so does an arrangement Java would not compile or the game could not work out
// ("5 +", "жизни жизни", "(1", "2)", "1 2", a division by a constant zero, a
// number over 2147483647), saying what is wrong. Numbers lose their leading
// zeros (Java would read "010" as eight).
// The names of the game's variables (game_variable_words.h) are words too:
// "очки + 1" gives "score+1", "монеты" the Java of that variable.
QString translateValue(const QString& typed);

// Whether name is a word or begins an object token of the values: no variable
// may be called so.
bool isValueWord(const QString& name);

// A regular expression for one token of what translateValue can give: a
// digit, an arithmetic sign, a translated word or object token. Built from the
// same tables, so recognising stored code follows the translation.
const QString& translatedTokenPattern();

// Longest value translateValue takes: the translation never looked further than this.
constexpr int maxValueLength = 1000;

} // namespace karvento
