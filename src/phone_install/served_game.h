// The phone build's JAD and JAR as the install server hands them out: read
// once into memory, the JAD's MIDlet-Jar-URL made the JAR's absolute address
// on this computer (a phone's browser needs it whole), the files on disk left
// as they are.
#pragma once

#include "phone_install/http_exchange.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace karvento {

// What the phone is sent for each file.
inline const QByteArray jadContentType = "text/vnd.sun.j2me.app-descriptor";
inline const QByteArray jarContentType = "application/java-archive";

struct ServedGame {
    QByteArray jadName; // bare, as in bin: "game.jad"
    QByteArray jarName;
    QByteArray jad; // the JAD as built
    QByteArray jar;
    // The two files with the JAD's MIDlet-Jar-URL pointing at baseUrl + jarName.
    QList<ServedFile> files(const QByteArray& baseUrl) const;
};

// Reads bin's JAD and JAR; raises KarventoError naming a file that is
// missing, unreadable or too big for a phone, or a name that is not plain ASCII.
ServedGame readServedGame(const QString& jadPath, const QString& jarPath);

// The JAD with its MIDlet-Jar-URL line (and any continuation lines of it)
// replaced by one naming url; a JAD without one gets it added.
QByteArray jadWithJarUrl(const QByteArray& jad, const QByteArray& url);

} // namespace karvento
