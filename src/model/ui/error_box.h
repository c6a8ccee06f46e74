// The one error box of the window and the editor windows: every KarventoError
// a command raises reaches the user through it.
#pragma once

#include "model/errors.h"

#include <exception>

class QWidget;

namespace karvento {

void showError(QWidget* parent, const KarventoError& error);
// Anything else that escapes a command: shown the same way, marked internal.
void showError(QWidget* parent, const std::exception& error);

// Runs command; an error is shown in the error box and the caller goes on.
// Returns whether the command finished without an error.
template <typename Command> bool runShowingErrors(QWidget* parent, Command&& command)
{
    try {
        command();
        return true;
    } catch (const KarventoError& e) {
        showError(parent, e);
    } catch (const std::exception& e) {
        showError(parent, e);
    }
    return false;
}

} // namespace karvento
