// The state and rules of the active object editor (ActiveEditorWindow): the frame
// strip, the frame count, the chosen direction and animation kind, the six
// slots of each and the .oba file. The window paints what this holds.
#pragma once

#include "authoring/direction_picker.h"
#include "authoring/frame_table.h"
#include "formats/oba_format.h"
#include "formats/picture_format.h"
#include "files/program_folder.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <vector>

namespace karvento {

class ActiveEditor {
public:
    static constexpr int defaultFrameCount = 16;
    static constexpr int slotSide = 57;
    // The game moves an animation on by one frame every 10 steps of 10 ms.
    static constexpr int animationStepMs = 100;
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
    // Frame v alone with its transparency; a null image for a number outside
    // 1..frame count or without a picture.
    QImage frameImage(int v) const;

    // Whether slot s of the current direction and kind names a frame the
    // strip does not have (below 0 or past the frame count); 0 is an empty slot.
    bool slotPastStrip(int slot) const;
    // Such slots of every direction and kind, one Russian line each, for the
    // question before saving; empty when every slot is fine.
    QStringList slotsPastStrip() const;
    // Empties those slots: an .oba naming frames past its strip is refused
    // by every reader, so they cannot be saved as they are.
    void clearSlotsPastStrip();
    // The frames the game plays for the current direction and kind, in slot
    // order: the game leaves out empty slots and numbers past the strip.
    std::vector<int> animationFrames() const;

    ObaFile toOba(const QString& pictureName) const;
    // "Сохранить": writes the .oba at obaPath and its .png and .bmp into the
    // object library. Without a picture nothing happens and false comes back.
    bool saveTo(const QString& obaPath, const ProgramFolder& folder) const;
    // "Открыть": the .oba at obaPath and the strip it names from the object
    // library. Any error raises KarventoError and leaves the editor as it was;
    // the direction and kind shown stay.
    void openFile(const QString& obaPath, const ProgramFolder& folder);

private:
    bool framePastStrip(int frame) const { return frame < 0 || frame > frameCount_; }

    PictureFile picture_;
    int frameCount_ = defaultFrameCount;
    int direction_ = direction::right;
    int kind_ = 1;
    FrameTable frames_;
};

// The empty slot: a white square with a black one-pixel outline.
QImage emptySlotImage(int side);

} // namespace karvento
