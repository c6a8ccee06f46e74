// Which version of a game template a project's copy is. qorn.java and
// MyGameCanvas.java are copied into a project once and then left to the user;
// a copy that is exactly a version this program shipped earlier can be
// replaced by the current one, an edited copy must be kept.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace karvento {

// The templates a project keeps in its src folder: "qorn.java", "MyGameCanvas.java".
const QStringList& keptTemplateNames();
bool isKeptTemplate(const QString& fileName);

enum class TemplateCopy {
    Current,        // byte for byte the template this program ships
    EarlierShipped, // byte for byte a template an earlier Karvento shipped
    Edited,         // anything else: the user's, or from elsewhere
};

// What the bytes of a project's copy of fileName ("qorn.java",
// "MyGameCanvas.java") are. Line ends do not count, so a copy an editor saved
// with CR LF is still the version it was. A name that is no kept template
// gives Edited.
TemplateCopy classifyTemplateCopy(const QString& fileName, const QByteArray& copy);

// The number on the version line of a template text ("// Karvento template
// version N"), 0 for a text without one (every template before version lines).
int templateVersion(const QByteArray& text);

// The version this program ships of fileName (0 for a name that is no kept template).
int currentTemplateVersion(const QString& fileName);

} // namespace karvento
