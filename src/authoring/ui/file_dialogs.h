// The editors' file dialogs and error box, kept thin so that tests call the
// editors' operations with a path instead.
#pragma once

#include "formats/file_format.h"

#include <QString>

class QWidget;

namespace karvento {

class KarventoError;

// An empty string when the user cancels. nameFilter is a format's (FileFormat::nameFilter).
QString askOpenPath(QWidget* parent, const QString& startFolder, const QString& nameFilter);
// Lists format's files, asks before overwriting and adds its suffix to a name without one.
QString askSavePath(QWidget* parent, const QString& startFolder, const FileFormat& format);
void showError(QWidget* parent, const KarventoError& error);

} // namespace karvento
