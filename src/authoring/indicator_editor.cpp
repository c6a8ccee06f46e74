/*
 * Holds one BMP picture and its orientation, and saves and opens them as an .obl file plus a .bmp
 * in the object library. The .obl stores the picture's size but not its name, so saveTo() and
 * openFile() both derive the .bmp name from the .obl name and must go on doing it the same way.
 */
#include "authoring/indicator_editor.h"

#include "authoring/object_library.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "files/safe_save.h"

#include <QFileInfo>

namespace karvento {

void IndicatorEditor::loadPicture(const QString& path)
{
    picture_ = loadPictureFile(path, bmpImageFormat);
}

OblFile IndicatorEditor::toObl() const
{
    OblFile obl;
    obl.width = picture_.image.width();
    obl.height = picture_.image.height();
    obl.orientation = orientation_ == IndicatorOrientation::Vertical ? QStringLiteral("vert") : QStringLiteral("gor");
    return obl;
}

bool IndicatorEditor::saveTo(const QString& oblPath, const ProgramFolder& folder) const
{
    if (!hasPicture())
        return false;
    // The name becomes the pictures' names and, once loaded, a string of the game.
    requireBareFileName(QFileInfo(oblPath).fileName());
    const QString bmpPath = folder.objectFile(QFileInfo(oblPath).completeBaseName() + QStringLiteral(".bmp"));
    // Both files are encoded before the library is made or a file written, so a failed encoding
    // leaves the disk as it was.
    const QByteArray obl = oblBytes(toObl());
    const QByteArray bmp = encodePicture(picture_.image, bmpImageFormat, bmpPath);
    makeObjectLibrary(folder);
    writeFileAtomically(oblPath, obl);
    writeFileAtomically(bmpPath, bmp);
    return true;
}

void IndicatorEditor::openFile(const QString& oblPath, const ProgramFolder& folder)
{
    const OblFile obl = readObl(oblPath);
    const QString bmpPath = folder.objectFile(QFileInfo(oblPath).completeBaseName() + QStringLiteral(".bmp"));
    // Loaded into a local, so that a failed load or a wrong size leaves picture_ and orientation_
    // alone.
    PictureFile picture = loadPictureFile(bmpPath, bmpImageFormat);
    if (picture.image.size() != QSize(obl.width, obl.height)) {
        throw KarventoError(QStringLiteral("Рисунок «%1» размером %2 × %3, а в файле «%4» записано %5 × %6.")
                                .arg(bmpPath)
                                .arg(picture.image.width())
                                .arg(picture.image.height())
                                .arg(oblPath)
                                .arg(obl.width)
                                .arg(obl.height));
    }
    picture_ = std::move(picture);
    // Any word but "vert" opens as Horizontal, so an indicator saved with no orientation chosen
    // does not come back as None.
    orientation_ = obl.orientation == QStringLiteral("vert") ? IndicatorOrientation::Vertical
                                                             : IndicatorOrientation::Horizontal;
}

} // namespace karvento
