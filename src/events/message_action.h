// The action «сообщение»: a line of text the game shows over the level for a
// few seconds, centred or at the top or bottom; a newer message replaces the
// older one. The text reaches the game as a Java string literal written by
// the one writer of them (codegen/java_text), so no text can end it early.
#pragma once

#include <QString>

#include <optional>

namespace karvento {

constexpr int maxMessageLength = 60;
constexpr int maxMessageSeconds = 600;

enum class MessagePlace { Centre = 0, Top = 1, Bottom = 2 };

struct MessageParts {
    QString shown; // «text», where and for how long, as the sheet shows it
    QString java;  // the arguments of the game's message(...) call
};

// The message dialog's "Да": a text of 1..60 characters that project.prg can
// hold (Windows-1251, no control characters), shown for 1..600 seconds.
// Anything else raises KarventoError.
MessageParts messageParts(const QString& text, MessagePlace place, int seconds);

// What the dialog was given, as the sheet's text shows it again: what
// "изменить" opens the dialog with. Nothing for a text messageParts never gives.
struct MessageSettings {
    QString text;
    MessagePlace place = MessagePlace::Centre;
    int seconds = 0;
};
std::optional<MessageSettings> messageOfShown(const QString& shown);

// A regular expression for the arguments messageParts gives: what recognising
// stored code accepts.
const QString& messageJavaPattern();

} // namespace karvento
