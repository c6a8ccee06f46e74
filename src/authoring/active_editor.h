// The state and rules of the active object editor (ActiveEditorWindow): the frame
// strip, the frame count, the chosen direction and animation kind, the six
// slots of each and the .oba file. The window paints what this holds.
#pragma once

#include "authoring/direction_picker.h"
#include "authoring/frame_table.h"
#include "formats/oba_format.h"
#include "formats/picture_format.h"
#include "model/program_folder.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace karvento {

class ActiveEditor {
public:
    static constexpr int defaultFrameCount = 16;
    static constexpr int slotSide = 57;
    static QSize pickerSize() { return QSize(137, 129); }

    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_.image; }
    const QString& picturePath() const { return picture_.path; }
    // Loads a PNG strip; FrameTable stays. A file that cannot be loaded raises
    // KarventoError and leaves the editor as it was.
    void loadPicture(const QString& path);

    int frameCount() const { return frameCount_; }
    // A count below 1 defines no frame width and is refused (KarventoError).
    void setFrameCount(int count);
    int frameWidth() const;
    int frameHeight() const;
    QRect frameSource(int v) const;

    int direction() const { return direction_; }
    void setDirection(int direction);
    // A mouse release over the picker; true when the direction changed.
    bool pickDirection(QPoint point);
    int kind() const { return kind_; }
    void setKind(int kind);

    const FrameTable& frames() const { return frames_; }
    // Slot s (1..6) of the current direction and kind.
    int slotFrame(int slot) const;
    void setSlotFrame(int slot, int frame);
    // What slot s shows: frame v scaled into 57 × 57, or the empty square for a
    // number below 1 or past the strip. A null image without a picture.
    QImage slotImage(int slot) const;
    // Frame 1 alone, fw × fh, as written beside the object.
    QImage firstFrameImage() const;

    ObaFile toOba(const QString& pictureName) const;
    // "Сохранить": writes the .oba at obaPath and its .png and .bmp into the
    // object library. Without a picture nothing happens and false comes back.
    bool saveTo(const QString& obaPath, const ProgramFolder& folder) const;

private:
    PictureFile picture_;
    int frameCount_ = defaultFrameCount;
    int direction_ = direction::right;
    int kind_ = 1;
    FrameTable frames_;
};

// The empty slot: a white square with a black one-pixel outline.
QImage emptySlotImage(int side);

} // namespace karvento
