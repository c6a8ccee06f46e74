// The one exception type of the program: a Russian message for the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace karvento {

class KarventoError : public std::runtime_error {
public:
    explicit KarventoError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

// Bad input as an error message quotes it: the first 80 characters, with NUL
// and other control characters shown as \xNN, so a megabyte-long line or a
// raw control byte never reaches the user's screen whole.
QString briefQuote(const QString& text);
constexpr int briefQuoteLength = 80;

} // namespace karvento
