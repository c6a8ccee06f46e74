// The three object files the editors write and the import reads: .obf
// (background tile map), .oba (active sprite) and .obl (indicator strip).
#pragma once

#include "model/project.h"

#include <QString>

#include <vector>

namespace karvento {

struct ObfFile {
    QString picture;
    int tileWidth = 0, tileHeight = 0, columns = 0, rows = 0;
    std::vector<int> cells; // rows*columns values, file order: row-major, index (r-1)*columns + (c-1)
    int cell(int row, int column) const; // 1-based
};

struct ObaFile {
    QString picture;
    int frameCount = 0, frameWidth = 0, frameHeight = 0;
    AnimTable anim;
};

struct OblFile {
    int width = 0, height = 0;
    QString orientation; // "vert" or "gor"
};

// Line 1 of an object file ("fon", "active", "lives" or anything else; empty
// for an empty file). A file that cannot be opened raises KarventoError.
QString readObjectKindWord(const QString& path);

// Each reader raises KarventoError naming the file and the line on a missing
// file, a wrong kind word, a file cut short or a value that is not a number.
ObfFile readObf(const QString& path);
ObaFile readOba(const QString& path);
OblFile readObl(const QString& path);

// Writers go through a temporary file, so a failed save keeps the old file.
void writeObf(const QString& path, const ObfFile& file);
void writeOba(const QString& path, const ObaFile& file);
void writeObl(const QString& path, const OblFile& file);

// The bytes the writers put on disk.
QByteArray obfBytes(const ObfFile& file);
QByteArray obaBytes(const ObaFile& file);
QByteArray oblBytes(const OblFile& file);

} // namespace karvento
