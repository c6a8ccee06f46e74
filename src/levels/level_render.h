// Drawing a level into the 1000 x 1000 canvas picture (redraw): white, the
// background placements layered by palette slot, the active placements, the
// selection frame, the phone screen frame and the indicator.
#pragma once

#include "levels/canvas_changes.h"
#include "levels/object_pictures.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "model/screen_size.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

namespace karvento {

struct SelectionFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    QColor colour;
};

// The size at which a draw showed each placement: a background placement with
// its type's tile size, an active placement with the size of its picture
// (one whose picture could not be read is not listed). The canvas keeps these
// as the placements' size copies (keepSizeCopies in level_canvas.h).
struct ShownSizes {
    struct Entry {
        int placement = 0;
        int width = 0;
        int height = 0;
    };
    std::vector<Entry> backgrounds;
    std::vector<Entry> actives;
};

// One-pixel frame over left..right-1, top..bottom-1; nothing for an empty rectangle.
void drawFrame(QImage& image, int left, int top, int right, int bottom, const QColor& colour);

// A level as the level editor draws it, nothing selected: the picture of a
// level never shown there, for the script editor's list and the start page.
QImage drawnLevel(const Project& project, const ProgramFolder& folder, int level);

class LevelRenderer {
public:
    static constexpr int canvasSize = 1000;
    static const QColor screenFrameColour;

    // With caching on, decoded pictures and the composed background layers are
    // kept between redraws and reused while every input they were made from is
    // unchanged, so the pixels equal those of a redraw without caching.
    explicit LevelRenderer(const ProgramFolder& folder, bool caching = true);
    ~LevelRenderer();

    // redraw for the given level; reads the project and writes only canvas.
    // liveBackground is the background placement being dragged (0 for none):
    // the cache keeps it out of its layers so that a drag step redraws only
    // that placement.
    void draw(QImage& canvas, const Project& project, int level, const SelectionFrame& selection,
              int liveBackground = 0);

    // Repaints only what changed over the background layer since the last
    // draw (canvas_changes.h), for a canvas that holds that draw: the pixels
    // equal those of a whole draw. The caller knows that nothing but the
    // actives, the indicator and the frames may have changed since (a pointer
    // move); background placements are checked. False, with the canvas
    // untouched, when only a whole draw will do (caching off, another level
    // or canvas, a dragged background, moved or changed backgrounds).
    bool redrawChanges(QImage& canvas, const Project& project, int level, const SelectionFrame& selection);
    // The canvas area the last draw or redrawChanges and the overlays after it
    // changed: the whole canvas after a draw. A view repaints only that.
    const QRegion& changedArea() const { return changed_; }

    // The caller knows that no tile map of any type changed since the last draw
    // (only placements moved): the next draw may skip comparing the maps cell
    // by cell, by far its largest cost at full capacity.
    void assumeMapsUnchanged() { mapsUnchanged_ = true; }

    // The phone screen framed over the level: the project's settings own it.
    void setScreenSize(const ScreenSize& screen) { screen_ = screen; }

    // Draws picture over the canvas at (x, y) after draw (the armed type's
    // preview under the pointer, faint at an opacity below 1), so that the
    // next draw knows to repaint there.
    void overlay(QImage& canvas, const QImage& picture, int x, int y, qreal opacity = 1.0);

    // Pictures that could not be read during the last draw, one message per file.
    const QStringList& problems() const { return problems_; }
    // The placements the last draw showed, and at which size.
    const ShownSizes& shownSizes() const { return shown_; }
    PictureStore& pictures() { return pictures_; }

private:
    ScreenSize screen_;
    struct Layer;
    struct BackgroundItem;
    void drawBackgrounds(QImage& canvas, const Project& project, int level, int liveBackground);
    // What goes over the backgrounds now; entries of `previous` whose
    // placement kept its place and picture name are reused unread.
    CanvasOverlay overlayOf(const Project& project, int level, const SelectionFrame& selection,
                            const CanvasOverlay* previous);
    void paintOverlay(QImage& canvas, const CanvasOverlay& overlay, const QRegion* clip);
    void drawItems(QImage& target, const std::vector<BackgroundItem>& items, size_t from, size_t to);
    void drawItem(QImage& target, const BackgroundItem& item);
    void noteProblem(const QString& message);
    void startFromLayer(QImage& canvas, const QImage& layer, quint64 version);
    void markDirty(const QRect& rect);

    const ProgramFolder& folder_;
    bool caching_;
    PictureStore pictures_;
    QStringList problems_;
    ShownSizes shown_;
    std::unique_ptr<Layer> below_;
    std::unique_ptr<Layer> above_;
    quint64 layerVersions_ = 0;
    bool mapsUnchanged_ = false;
    // What the canvas of the last draw holds: the below layer of this version
    // except inside the dirty rectangles. A canvas changed since (its cache key
    // differs) or another layer gets a full copy instead.
    qint64 canvasKey_ = 0;
    quint64 canvasLayerVersion_ = 0;
    QVector<QRect> dirty_;
    // What the last draw put over the backgrounds, of which level, and the
    // background placements it drew (redrawChanges checks them).
    CanvasOverlay drawn_;
    int drawnLevel_ = 0;
    std::vector<int> drawnBackgrounds_;
    QRegion changed_;
};

} // namespace karvento
