// The indicator strip file .obl: the size and orientation of a level's strip
// (its picture is the .bmp of the same name). Written by the strip editor,
// read by the import.
//   lives / width / height / orientation ("vert" or "gor")
#pragma once

#include "formats/file_format.h"

#include <QByteArray>
#include <QString>

namespace karvento {

inline const QString oblHeaderWord = QStringLiteral("lives");
// "файл объекта жизней (*.obl)", "obl": the strip editor's save dialog. The
// "Загрузить" dialog names it its own way (objectFilesNameFilter).
FileFormat oblFileFormat();

struct OblFile {
    int width = 0, height = 0;
    QString orientation; // "vert" or "gor"
};

// Raises KarventoError naming the file and the line on a missing file, a wrong
// header word, a file cut short, a value that is not a number, a size outside
// 1..capacity::pictureSide or an orientation other than "vert" and "gor".
// readOblBytes reads text in memory; name stands for the file in messages.
OblFile readObl(const QString& path);
OblFile readOblBytes(const QByteArray& bytes, const QString& name);
// The bytes writeObl puts on disk.
QByteArray oblBytes(const OblFile& file);
// Writes through a temporary file, so a failed save keeps the old file.
void writeObl(const QString& path, const OblFile& file);

} // namespace karvento
