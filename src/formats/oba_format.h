// The active object file .oba: an animated sprite cut from one picture strip.
// Written by the sprite editor, read by the import.
//   active / picture name / frame count / frame width / frame height /
//   the frame numbers of slots 1..6 × directions 1..4 × kinds 1..4
#pragma once

#include "formats/file_format.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

namespace karvento {

inline const QString obaHeaderWord = QStringLiteral("active");
FileFormat obaFileFormat(); // "файл активного объекта (*.oba)", "oba"

struct ObaFile {
    QString picture;
    int frameCount = 0, frameWidth = 0, frameHeight = 0;
    AnimTable anim;
};

// Raises KarventoError naming the file and the line on a missing file, a wrong
// header word, a file cut short, a value that is not a number or a number the
// game cannot draw: 1..capacity::pictureSide frames and pixels a side,
// animation frames 0..frame count. readObaBytes reads text in memory; name
// stands for the file in messages.
ObaFile readOba(const QString& path);
ObaFile readObaBytes(const QByteArray& bytes, const QString& name);
// The bytes writeOba puts on disk.
QByteArray obaBytes(const ObaFile& file);
// Writes through a temporary file, so a failed save keeps the old file.
void writeOba(const QString& path, const ObaFile& file);

} // namespace karvento
