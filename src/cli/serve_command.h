// `karvento serve`: the built game offered to phones on the local network
// until the user stops it (Ctrl+C, or the end of the terminal).
#pragma once

#include <QString>

class QTextStream;

namespace karvento {

// Serves bin's JAD and JAR on address (empty: this computer's address on
// the local network) and port (0: one the system picks), prints the link and
// its QR code to out, and returns when SIGINT, SIGTERM or SIGHUP comes.
// Raises KarventoError when the files or the address cannot be had.
void serveUntilInterrupted(const QString& jadPath, const QString& jarPath, const QString& address, quint16 port,
                           QTextStream& out, QTextStream& err);

} // namespace karvento
