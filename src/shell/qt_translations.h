// Qt's own Russian texts: the standard file dialogs, the overwrite questions and
// the buttons of message boxes speak Russian like the rest of the program.
#pragma once

#include <QString>

class QCoreApplication;

namespace karvento {

// Installs qtbase_ru.qm from folder (Qt's translations folder by default) into
// app, with the file dialog's kinds of entries («Папка») it has under an older
// context; false, and the program goes on in Qt's English, when it is missing.
bool installQtTranslations(QCoreApplication& app, const QString& folder = QString());

} // namespace karvento
