/*
 * Keeps the state of one animated object during editing: a picture cut into a horizontal strip of
 * frames, the number of frames, and a table that names a frame for each slot, direction and
 * animation kind. The chosen direction and kind decide which part of the table the slot methods
 * see, while the checks for frames past the strip walk all of it. Frame sizes are worked out from
 * the picture and the count on request, so they follow a change of either. Opening reads an .oba
 * file and its picture before replacing any state; saving writes the .oba, the PNG strip and a BMP
 * of the first frame.
 */
#include "authoring/active_editor.h"

#include "authoring/object_geometry.h"
#include "authoring/object_library.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "model/file_names.h"
#include "files/safe_save.h"

#include <QFileInfo>
#include <QPainter>

namespace karvento {

void ActiveEditor::loadPicture(const QString& path)
{
    // If loading throws, the previous picture stays. The frame count and the table are kept either
    // way, so a new picture is cut by the old count.
    picture_ = loadPictureFile(path, pngImageFormat);
}

// A refused count leaves the old one in place. Lowering the count does not touch the table, so
// slots may then name frames past the strip; slotsPastStrip lists them.
void ActiveEditor::setFrameCount(int count)
{
    // The reader takes what a picture can hold; more is never a strip.
    if (count < 1 || count > capacity::pictureSide)
        throw KarventoError(QStringLiteral("Количество кадров должно быть от 1 до %1, а задано %2.")
                                .arg(capacity::pictureSide)
                                .arg(count));
    frameCount_ = count;
}

int ActiveEditor::frameWidth() const
{
    return hasPicture() ? fragmentSize(picture_.image.width(), frameCount_) : 0;
}

int ActiveEditor::frameHeight() const
{
    return hasPicture() ? picture_.image.height() : 0;
}

// The number is not checked here; slotImage and frameImage test it against the frame count
// themselves.
QRect ActiveEditor::frameSource(int v) const
{
    return frameRect(v, frameWidth(), frameHeight());
}

void ActiveEditor::setDirection(int dir)
{
    if (dir >= direction::right && dir <= direction::down)
        direction_ = dir;
}

bool ActiveEditor::pickDirection(QPoint point)
{
    const int before = direction_;
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    direction_ = karvento::pickDirection(pickerSize(), point, direction_);
    return direction_ != before;
}

void ActiveEditor::setKind(int kind)
{
    if (kind >= 1 && kind <= capacity::animKinds)
        kind_ = kind;
}

int ActiveEditor::slotFrame(int slot) const
{
    return frames_.number(slot, direction_, kind_);
}

void ActiveEditor::setSlotFrame(int slot, int frame)
{
    // The number is passed on without a check against the frame count.
    frames_.setNumber(slot, direction_, kind_, frame);
}

QImage emptySlotImage(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the given size, so side - 1 puts
    // the right and bottom edges on the last pixels.
    p.drawRect(0, 0, side - 1, side - 1);
    return image;
}

QImage ActiveEditor::slotImage(int slot) const
{
    if (!hasPicture())
        return QImage();
    const int v = slotFrame(slot);
    const QRect source = frameSource(v);
    // A number past the strip names a rectangle outside the picture; it shows
    // as empty rather than as a stretched piece of nothing.
    if (v < 1 || v > frameCount_ || source.isEmpty())
        return emptySlotImage(slotSide);
    QImage image(slotSide, slotSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The frame is stretched to a square whatever its proportions, and the white fill shows
    // through its transparent parts.
    p.drawImage(QRect(0, 0, slotSide, slotSide), picture_.image, source);
    return image;
}

QImage ActiveEditor::firstFrameImage() const
{
    const int fw = frameWidth();
    const int fh = frameHeight();
    // At least one by one, because an image of zero size is null and cannot be painted on.
    QImage image(qMax(fw, 1), qMax(fh, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawImage(QPoint(0, 0), picture_.image, QRect(0, 0, fw, fh));
    return image;
}

QImage ActiveEditor::frameImage(int v) const
{
    if (!hasPicture() || v < 1 || v > frameCount_)
        return QImage();
    // QImage::copy would pad any part of the rectangle outside the picture, so it is trimmed
    // first. Unlike slotImage, the result keeps the frame's own size and transparency.
    const QRect source = frameSource(v).intersected(picture_.image.rect());
    if (source.isEmpty())
        return QImage();
    return picture_.image.copy(source);
}

bool ActiveEditor::slotPastStrip(int slot) const
{
    return framePastStrip(slotFrame(slot));
}

QStringList ActiveEditor::slotsPastStrip() const
{
    // Indexed by direction number minus one, so the order must match the direction constants.
    static const QStringList directionNames{QStringLiteral("вправо"), QStringLiteral("вверх"), QStringLiteral("влево"),
                                            QStringLiteral("вниз")};
    const QStringList kindNames = animationKindTexts();
    QStringList lines;
    for (int k = 1; k <= capacity::animKinds; ++k) {
        for (int d = 1; d <= capacity::directions; ++d) {
            for (int s = 1; s <= capacity::frameSlots; ++s) {
                const int frame = frames_.number(s, d, k);
                if (framePastStrip(frame)) {
                    lines << QStringLiteral("«%1», %2, ячейка %3: кадр %4")
                                 .arg(kindNames[k - 1], directionNames[d - 1])
                                 .arg(s)
                                 .arg(frame);
                }
            }
        }
    }
    return lines;
}

// Sets to 0, the empty slot, what slotsPastStrip reports, in every direction and kind and not just
// the chosen ones.
void ActiveEditor::clearSlotsPastStrip()
{
    for (int k = 1; k <= capacity::animKinds; ++k)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int s = 1; s <= capacity::frameSlots; ++s)
                if (framePastStrip(frames_.number(s, d, k)))
                    frames_.setNumber(s, d, k, 0);
}

std::vector<int> ActiveEditor::animationFrames() const
{
    // Empty slots and numbers past the strip are left out and the rest close up: slots 2, 0, 7, 3
    // with four frames play as 2, 3. With no usable slot the result is empty.
    std::vector<int> sequence;
    for (int s = 1; s <= capacity::frameSlots; ++s) {
        const int frame = slotFrame(s);
        if (frame >= 1 && frame <= frameCount_)
            sequence.push_back(frame);
    }
    return sequence;
}

ObaFile ActiveEditor::toOba(const QString& pictureName) const
{
    ObaFile oba;
    oba.picture = pictureName;
    oba.frameCount = frameCount_;
    oba.frameWidth = frameWidth();
    oba.frameHeight = frameHeight();
    oba.anim = frames_.toAnim();
    return oba;
}

bool ActiveEditor::saveTo(const QString& obaPath, const ProgramFolder& folder) const
{
    if (!hasPicture())
        return false;
    // Frames narrower than a point would be saved as width 0, which no
    // reader accepts: the object could never be opened or loaded again.
    if (frameWidth() < 1)
        throw KarventoError(QStringLiteral("Кадров (%1) больше, чем точек в ширину рисунка (%2): каждый кадр должен "
                                           "быть шириной хотя бы в одну точку. Уменьшите количество кадров.")
                                .arg(frameCount_)
                                .arg(picture_.image.width()));
    // The name becomes the pictures' names and, once loaded, a string of the game.
    requireBareFileName(QFileInfo(obaPath).fileName());
    // Only the last suffix is dropped, so "hero.v2.oba" gives "hero.v2.png" and "hero.v2.bmp".
    // Both pictures go to the object library, wherever obaPath lies.
    const QString base = QFileInfo(obaPath).completeBaseName();
    const QString pngName = base + QStringLiteral(".png");
    const QString bmpPath = folder.objectFile(base + QStringLiteral(".bmp"));
    // Everything is encoded before the first file is touched.
    const QByteArray oba = obaBytes(toOba(pngName));
    const QByteArray bmp = encodePicture(firstFrameImage(), bmpImageFormat, bmpPath);
    makeObjectLibrary(folder);
    writeFileAtomically(obaPath, oba);
    // The strip is written from the bytes held with the picture, not encoded again from the image.
    writeFileAtomically(folder.objectFile(pngName), picture_.bytes);
    writeFileAtomically(bmpPath, bmp);
    return true;
}

void ActiveEditor::openFile(const QString& obaPath, const ProgramFolder& folder)
{
    const ObaFile oba = readOba(obaPath);
    // The name comes from the file and is joined to the library folder below, so one with a folder
    // in it could lead elsewhere.
    if (!isBareFileName(oba.picture)) {
        throw KarventoError(QStringLiteral("Файл «%1», строка 2: имя рисунка «%2» должно быть именем файла без папки.")
                                .arg(obaPath, oba.picture));
    }
    PictureFile picture = loadPictureFile(folder.objectFile(oba.picture), pngImageFormat);

    // Everything is read; now the editor takes it over in one step.
    picture_ = std::move(picture);
    // The frame width and height in the file are not taken over; they follow from the picture and
    // this count.
    frameCount_ = oba.frameCount;
    FrameTable frames;
    for (int s = 1; s <= capacity::frameSlots; ++s)
        for (int d = 1; d <= capacity::directions; ++d)
            for (int k = 1; k <= capacity::animKinds; ++k)
                frames.setNumber(s, d, k, oba.anim(s, d, k));
    frames_ = frames;
}

} // namespace karvento
