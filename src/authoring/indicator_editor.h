// The state and rules of the indicator object editor (IndicatorEditorWindow): one BMP
// picture, its orientation and the .obl file.
#pragma once

#include "formats/obl_format.h"
#include "formats/picture_format.h"
#include "files/program_folder.h"

namespace karvento {

enum class IndicatorOrientation { None, Vertical, Horizontal };

class IndicatorEditor {
public:
    bool hasPicture() const { return !picture_.isNull(); }
    const QImage& picture() const { return picture_.image; }
    const QString& picturePath() const { return picture_.path; }
    // Loads a BMP, replacing an earlier picture; a file that cannot be loaded
    // raises KarventoError and leaves the editor as it was.
    void loadPicture(const QString& path);

    IndicatorOrientation orientation() const { return orientation_; }
    void setOrientation(IndicatorOrientation orientation) { orientation_ = orientation; }

    // "vert" only for the vertical option; "gor" otherwise, also with none chosen.
    OblFile toObl() const;
    // "сохранить": writes the .obl at oblPath and the picture as its .bmp into
    // the object library. Without a picture nothing happens and false comes back.
    bool saveTo(const QString& oblPath, const ProgramFolder& folder) const;
    // "Открыть": the .obl at oblPath and the .bmp of the same name from the
    // object library, which must have the size the .obl gives. Any error
    // raises KarventoError and leaves the editor as it was.
    void openFile(const QString& oblPath, const ProgramFolder& folder);

private:
    PictureFile picture_;
    IndicatorOrientation orientation_ = IndicatorOrientation::None;
};

} // namespace karvento
