// Writing the files a conversion produces (sources in src, pictures in res).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes data to a temporary file beside path and renames it over path, so a
// failed conversion never leaves a half-written file. Unlike the project's own
// saves there is no flush to disk per file: every generated file can be made
// again from the project, and syncing thousands of pictures one by one made a
// full conversion take tens of seconds.
void writeGeneratedFile(const QString& path, const QByteArray& data);

// The picture re-encoded as PNG, written as above.
void writeGeneratedPicture(const QString& path, const QImage& image);
