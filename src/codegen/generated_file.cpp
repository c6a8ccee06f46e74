/*
 * Puts bytes or an encoded picture in place as a finished file: the picture path encodes in memory
 * first, then goes through the same temporary file and rename as plain bytes.
 */
#include "codegen/generated_file.h"

#include "model/errors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <cstdio>

void writeGeneratedFile(const QString& path, const QByteArray& data)
{
    const QFileInfo target(path);
    // The temporary file sits in the target's own folder because rename works only within one file
    // system.
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    if (!file.open())
        throw KarventoError(QStringLiteral("Не удалось создать файл «%1»: %2").arg(path, file.errorString()));
    // The flush hands buffered bytes to the system here, so a full disk can show up before the old
    // file is replaced.
    if (file.write(data) != data.size() || !file.flush())
        throw KarventoError(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
    file.close();
    // The temporary file carries owner-only permissions; generated files get the usual ones.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    // rename() replaces the target in one step, which QFile::rename refuses to do.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw KarventoError(QStringLiteral("Не удалось записать файл «%1»: не удалось заменить его новым.").arg(path));
    // Until here a throw lets the destructor delete the temporary file; after the rename that name
    // is gone.
    file.setAutoRemove(false);
}

void writeGeneratedPicture(const QString& path, const QImage& image)
{
    // Encoding completes in memory, so a failure leaves the existing picture untouched.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    if (image.isNull() || !writer.write(image))
        throw KarventoError(QStringLiteral("Не удалось записать рисунок «%1»: %2").arg(path, writer.errorString()));
    writeGeneratedFile(path, encoded);
}
