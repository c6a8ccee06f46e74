// The editors' file dialogs and error box, kept thin so that tests call the
// editors' operations with a path instead.
#pragma once

#include <QString>

class QWidget;

namespace karvento {

class KarventoError;

// An empty string when the user cancels.
QString askOpenPath(QWidget* parent, const QString& startFolder, const QString& filter);
// Asks before overwriting; defaultSuffix is added when the name has none.
QString askSavePath(QWidget* parent, const QString& startFolder, const QString& filter, const QString& defaultSuffix);
void showError(QWidget* parent, const KarventoError& error);

} // namespace karvento
