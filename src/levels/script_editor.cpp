/*
 * Computes the level list's layout, handles its clicks and makes its thumbnails; nothing is
 * painted on screen here. Vertical positions follow from the row number through rowTop. The number
 * of rows is read from the project on each call, so geometry obtained before a level was added is
 * out of date afterwards.
 */
#include "levels/script_editor.h"

#include "model/capacities.h"
#include "model/rounding.h"

namespace karvento {

using namespace script_editor;

namespace {
// Rows count from 1: row 1 starts at 32, row 2 at 129, row 3 at 226.
int rowTop(int row) { return rowHeight * (row - 1) + tableTop; }
}

void LevelList::start()
{
    clear();
}

void LevelList::clear()
{
    selectedLevel_ = 1;
}

void LevelList::selectRow(int row)
{
    // The add-level button selects its own number too; past the last level the
    // tables have no such level, so that click does nothing.
    if (row < 1 || row > capacity::levels || row > project_.levelCount + 1)
        return;
    // This may be one past levelCount: with 3 levels row 4 is accepted and row 5 is not, so
    // selectedLevel() need not name a listed level.
    selectedLevel_ = row;
}

void LevelList::addLevel()
{
    project_.addLevel();
}

std::vector<RowButtonState> LevelList::rowButtons() const
{
    std::vector<RowButtonState> buttons;
    const int count = project_.levelCount;
    for (int i = 1; i <= count + 1; ++i) {
        RowButtonState b;
        b.number = i;
        b.geometry = rowButtonGeometry(i);
        if (i == count + 1) {
            b.geometry.setHeight(headerHeight);
            b.addsLevel = true;
        }
        b.red = i == selectedLevel_;
        buttons.push_back(b);
    }
    return buttons;
}

std::vector<GridRectangle> LevelList::gridRectangles() const
{
    std::vector<GridRectangle> rects;
    const int count = project_.levelCount;
    const int bottom = rowHeight * count + tableTop;
    for (int i = 1; i <= count; ++i) {
        // Each rectangle reaches down to the table's bottom, so its top edge draws the line above
        // its row. Right edges lie outside the frame, so 185 here and the left 184 of the next
        // rectangle share one column line.
        rects.push_back({numberWidth, rowTop(i) - 1, 185, bottom});
        rects.push_back({184, rowTop(i) - 1, tableRight, bottom});
    }
    rects.push_back({numberWidth, 33, 185, 129});
    rects.push_back({184, 33, tableRight, 129});
    return rects;
}

QString LevelList::labelCaption(int level)
{
    return QStringLiteral("Этап №") + plainNumber(level);
}

QRect LevelList::labelGeometry(int level)
{
    return QRect(labelLeft, rowTop(level) + labelTopInRow, tableRight - labelLeft - 8, 17);
}

QRect LevelList::thumbnailGeometry(int level)
{
    return QRect(thumbnailLeft, rowTop(level) + thumbnailTopInRow, thumbnailWidth, thumbnailHeight);
}

QRect LevelList::rowButtonGeometry(int row)
{
    return QRect(0, rowTop(row), numberWidth, rowHeight);
}

int LevelList::tableBottom() const
{
    return rowTop(project_.levelCount + 1) + headerHeight;
}

QString LevelList::thumbnailFileName(int level)
{
    return QStringLiteral("etap") + plainNumber(level) + QStringLiteral(".bmp");
}

QImage LevelList::thumbnailOf(const QImage& canvas)
{
    if (canvas.isNull())
        return QImage();
    const QImage rgb = canvas.convertToFormat(QImage::Format_RGB32);
    // A level mostly lies near the top-left corner, in the phone's screen:
    // the white beyond what is drawn would only make it smaller.
    int right = 0;
    int bottom = 0;
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Going from the right, the first pixel that is not white is the row's last, so the rest
        // can be skipped. The alpha byte is forced to 255 because qRgb's white has it set.
        for (int x = rgb.width() - 1; x >= 0; --x)
            if ((row[x] | 0xff000000u) != white) {
                right = qMax(right, x + 1);
                bottom = y + 1;
                break;
            }
    }
    // Never less than the list's proportions, so an empty level shows white.
    right = qMax(right, thumbnailWidth);
    bottom = qMax(bottom, thumbnailHeight);
    const QImage used = rgb.copy(0, 0, right, bottom);
    // A canvas drawn up to 548 × 100 gives 137 × 25, not the full cell. The minimums above keep
    // this step from enlarging.
    const QImage small = used.scaled(QSize(thumbnailWidth, thumbnailHeight), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return small.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

QRect thumbnailPictureRect(int level, const QSize& pictureSize)
{
    const QRect cell = LevelList::thumbnailGeometry(level);
    if (pictureSize.isEmpty())
        return QRect(cell.topLeft(), QSize(0, 0));
    if (pictureSize.width() <= cell.width() && pictureSize.height() <= cell.height())
        return QRect(cell.topLeft(), pictureSize);
    // A picture of 274 × 100 becomes 137 × 50; one that fits has already returned, so nothing is
    // enlarged.
    const QSize scaled = pictureSize.scaled(cell.size(), Qt::KeepAspectRatio);
    return QRect(cell.topLeft(), scaled);
}

} // namespace karvento
