// What a phone reads about a game before and after installing it: the JAR's
// manifest and the JAD file beside it, made from the game's properties.
#pragma once

#include <QByteArray>
#include <QString>

namespace karvento {

struct MidletSuite {
    QString name;    // MIDlet-Name, and the name the phone's menu shows (MIDlet-1)
    QString vendor;  // MIDlet-Vendor
    QString version; // MIDlet-Version: major.minor[.micro], each 0..99
    QString icon;    // a PNG at the JAR's root ("icon.png"), or empty for none
};

// The entry class of every game the templates make.
inline const QString midletClassName = QStringLiteral("qorn");

// Raises KarventoError with a Russian message naming the property at fault:
// an empty name or vendor, a comma in the name (MIDlet-1 separates its parts
// with commas), a control character, a version other than x.y or x.y.z, an
// icon that is not a bare file name, or a name that cannot be a file name.
void checkMidletSuite(const MidletSuite& suite);

// true for "1.0", "1.0.3", "12.99.0"; false for "1", "1.0.0.0", "1.100", "v1".
bool isMidletVersion(const QString& version);

// One manifest attribute as UTF-8 lines of at most 72 bytes; continuation
// lines start with one space and never split a character. Ends with CR LF.
QByteArray manifestAttribute(const QString& key, const QString& value);

// The JAR's META-INF/MANIFEST.MF. Both it and the JAD refuse, with
// KarventoError, a value holding a control character (a line break would
// start an attribute of the value's making).
QByteArray manifestText(const MidletSuite& suite);

// The JAD: the manifest's attributes (unwrapped: JAD lines have no
// continuation) plus where the JAR is and its size in bytes.
QByteArray jadText(const MidletSuite& suite, const QString& jarFileName, qint64 jarSize);

// The game's name as a file name in plain ASCII, since many phones and web
// servers mishandle any other: Russian (and Ukrainian and Belarusian) letters
// transliterated («Луг» is "Lug", «Щука» "Shchuka"), ъ and ь dropped, ASCII
// letters and digits kept, every run of spaces and other signs one "_" (none
// at either end), letters of other scripts left out; "game" when nothing is left.
QString asciiFileName(const QString& name);

// "<asciiFileName>.jar" and "<asciiFileName>.jad": the files the phone build
// writes into bin. The name the phone shows stays in MIDlet-Name as it is.
QString jarFileName(const MidletSuite& suite);
QString jadFileName(const MidletSuite& suite);

} // namespace karvento
