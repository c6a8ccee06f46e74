// The editors' file dialogs, kept thin so that tests call the
// editors' operations with a path instead.
#pragma once

#include "formats/file_format.h"
#include "model/ui/error_box.h"

#include <QString>

class QWidget;

namespace karvento {

// An empty string when the user cancels. nameFilter is a format's (FileFormat::nameFilter).
QString askOpenPath(QWidget* parent, const QString& startFolder, const QString& nameFilter);
// Lists format's files, asks before overwriting and adds its suffix to a name without one.
// caption names what is written when it is not the object itself (Qt's «Сохранить как»).
QString askSavePath(QWidget* parent, const QString& startFolder, const FileFormat& format,
                    const QString& caption = QString());

} // namespace karvento
