/*
 * Lays out a level's types as a column of cells, draws them and finds which types a release arms.
 * reload fills the cells that the other methods read, so it must run again when the level or its
 * types change. mouseMove stores the position that mouseUp tests, since a release brings no
 * coordinates. mouseUp must be given the level last reloaded, or its counts belong to other cells.
 */
#include "levels/object_palette.h"

#include <QPainter>

namespace karvento {

namespace {
const QColor buttonFace(240, 240, 240);
}

void ObjectPalette::reload(const Project& project, int level)
{
    level_ = level;
    const int used = qBound(0, project.objectCounter[level], maxSlots);
    cells_ = QVector<PaletteCell>(qMax(emptySlots, used));
    // A level above backgroundTableLevels gets a count of 0, so the loop below never indexes the
    // background table for it.
    const int backgroundCount = level <= capacity::backgroundTableLevels ? qMin(project.backgroundState[level].typeCount, capacity::backgroundTypes) : 0;
    const int activeCount = qMin(project.activeState[level].typeCount, capacity::activeTypes);
    // A later cell at the same slot lies over an earlier one: actives over backgrounds.
    for (int s = 1; s <= used; ++s) {
        for (int j = 1; j <= backgroundCount; ++j)
            if (project.backgroundTypes[level][j].objectId == s)
                cells_[s - 1] = {ObjectKind::Background, j};
        for (int t = 1; t <= activeCount; ++t)
            if (project.activeTypes[level][t].objectId == s)
                cells_[s - 1] = {ObjectKind::Active, t};
    }
}

PaletteCell ObjectPalette::cell(int slot) const
{
    return slot >= 1 && slot <= cells_.size() ? cells_[slot - 1] : PaletteCell();
}

QRect ObjectPalette::cellRect(int slot)
{
    return QRect(cellLeft, cellPitch * (slot - 1), cellWidth, cellHeight);
}

QPoint ObjectPalette::mouseMove(int x, int y)
{
    // The stored position starts at (-1000, -1000), outside every widened cell, so a release
    // before the first move arms nothing.
    const QPoint step(x - lastX_, y - lastY_);
    lastX_ = x;
    lastY_ = y;
    return step;
}

bool ObjectPalette::matches(int slot) const
{
    // Slot 1 takes y from -4 to 44 and slot 2 from 46 to 94, so widened cells never overlap and y
    // = 45 hits neither. The width is added to left() because QRect::right() is one pixel short of
    // it.
    const QRect r = cellRect(slot);
    return r.left() - armMargin < lastX_ && lastX_ < r.left() + cellWidth + armMargin
        && r.top() - armMargin < lastY_ && lastY_ < r.top() + cellHeight + armMargin;
}

PaletteRelease ObjectPalette::mouseUp(const Project& project, int level) const
{
    PaletteRelease hit;
    // The counter may have grown since reload; slots without a cell are not searched.
    const int used = qMin(project.objectCounter[level], slotCount());
    if (project.backgroundState[level].typeCount > 0 && used > 0) {
        for (int s = 1; s <= used; ++s) {
            const PaletteCell c = cell(s);
            if (c.kind == ObjectKind::Background && matches(s))
                hit.backgroundType = c.typeNumber;
        }
    }
    if (project.activeState[level].typeCount > 0 && used > 0) {
        for (int s = 1; s <= used; ++s) {
            const PaletteCell c = cell(s);
            if (c.kind == ObjectKind::Active && matches(s))
                hit.activeType = c.typeNumber;
        }
    }
    return hit;
}

QImage ObjectPalette::render(const Project& project, const ProgramFolder& folder, PictureStore& pictures,
                             QStringList* problems) const
{
    QImage panel(panelWidth, panelHeight(), QImage::Format_RGB32);
    panel.fill(buttonFace);
    QPainter painter(&panel);
    const int level = level_;
    for (int s = 1; s <= slotCount(); ++s) {
        const QRect r = cellRect(s);
        painter.fillRect(r, buttonFace);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        const PaletteCell c = cell(s);
        QString bitmap;
        if (c.kind == ObjectKind::Background)
            bitmap = project.backgroundTypes[level][c.typeNumber].bitmapName;
        else if (c.kind == ObjectKind::Active)
            bitmap = project.activeTypes[level][c.typeNumber].bitmapName;
        if (bitmap.isEmpty())
            continue;
        QString error;
        const QImage picture = pictures.object(folder, project, bitmap, PictureHome::Project, &error);
        if (picture.isNull()) {
            // Several types may share one file; its message is listed once.
            if (problems && !problems->contains(error))
                problems->append(error);
            continue;
        }
        // The tighter side decides the scale: a 64 x 32 picture becomes 38 x 19, and a smaller one
        // is enlarged.
        const QImage fitted = picture.scaled(r.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(r.topLeft(), fitted);
    }
    return panel;
}

} // namespace karvento
