// Writing files so that a failure never destroys the previous file: the data go
// to a temporary file in the same folder, which is renamed over the target.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace karvento {

void writeFileAtomically(const QString& path, const QByteArray& data);
// format is "PNG" or "BMP"; a picture that cannot be encoded raises KarventoError.
void saveImageAtomically(const QImage& image, const QString& path, const char* format);
// Copies source to target through a temporary file.
void copyFileAtomically(const QString& source, const QString& target);

} // namespace karvento
