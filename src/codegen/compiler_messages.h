// The Java compilers' messages in Russian: the user of the constructor reads
// no English, yet the names a message quotes (a method, a variable, a type,
// a token) are the ones in the code and stay as they are.
#pragma once

#include <QString>

namespace karvento {

// The Russian of one message of javac (the preview's compiler: "';' expected",
// "error: cannot find symbol", its detail line "symbol:   method f()") or of
// ecj (the phone build's: "x cannot be resolved to a variable"), the names it
// quotes carried over; the message unchanged when it is none the table knows.
QString russianCompilerMessage(const QString& message);

} // namespace karvento
