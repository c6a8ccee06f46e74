// The level list of the script editor: which rows, buttons, captions and table
// borders it shows, and what selecting a row or adding a level does. The pane
// ScriptEditorPane paints and lays out what this computes.
#pragma once

#include "model/project.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace karvento {

namespace script_editor {
constexpr int rowHeight = 97;
constexpr int tableTop = 32;
constexpr int headerHeight = 33;
constexpr int numberWidth = 33;
constexpr int thumbnailLeft = 40;
constexpr int thumbnailTopInRow = 8; // thumbnail i at 97*(i-1)+40
constexpr int thumbnailWidth = 137;
constexpr int thumbnailHeight = 81;
constexpr int labelLeft = 208;
constexpr int labelTopInRow = 16; // label i at 97*(i-1)+48
constexpr int tableRight = 553;
}

// A rectangle as the table draws it: left, top – right, bottom, the right and
// bottom edges outside the frame.
struct GridRectangle {
    int left, top, right, bottom;
    bool operator==(const GridRectangle& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// One number button of the list: rows 1..levelCount and the add-level button.
struct RowButtonState {
    int number = 0;
    QRect geometry;
    bool red = false;       // the selected row's caption
    bool addsLevel = false; // carries the "новый уровень" menu
};

class LevelList {
public:
    explicit LevelList(Project& project) : project_(project) {}

    // Start-up and "clear": one level, row 1 selected.
    void start();
    void clear();
    // A click on row button i: selects that row, even the add-level button's,
    // as long as the project's tables have such a level.
    void selectRow(int row);
    // "новый уровень": one more level; refused with KarventoError at the
    // project's capacity. The selection stays.
    void addLevel();

    int selectedLevel() const { return selectedLevel_; }
    int levelCount() const { return project_.levelCount; }

    // What the pane shows, for the levels listed now.
    std::vector<RowButtonState> rowButtons() const;
    std::vector<GridRectangle> gridRectangles() const;
    static QString labelCaption(int level); // "Этап №3"
    static QRect labelGeometry(int level);
    static QRect thumbnailGeometry(int level);
    static QRect rowButtonGeometry(int row);
    // The height the table needs, the add-level button included.
    int tableBottom() const;

    // Thumbnail file of a level in the project's folder: "etap2.bmp".
    static QString thumbnailFileName(int level);
    // The thumbnail of a canvas picture: the part from the top-left corner to
    // the last pixel that is not white (the whole canvas when it is all
    // drawn), reduced to fit the list's thumbnailWidth × thumbnailHeight and
    // in 256 colours, so that its file is a few KB.
    static QImage thumbnailOf(const QImage& canvas);

private:
    Project& project_;
    int selectedLevel_ = 1;
};

// Where a thumbnail picture of the given size is drawn in level's view cell:
// at the cell's top-left corner, scaled down proportionally when larger.
QRect thumbnailPictureRect(int level, const QSize& pictureSize);

} // namespace karvento
