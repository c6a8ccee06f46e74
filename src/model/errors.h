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

} // namespace karvento
