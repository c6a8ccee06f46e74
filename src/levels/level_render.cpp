/*
 * Paints a level into a square picture: background tile maps first, then actives, frames and the
 * indicator strip as an overlay. The backgrounds are kept in cached layers, and dirty_ lists what
 * was painted over them, so that a later draw can restore those places instead of copying
 * everything. draw builds the whole picture and records what it showed; redrawChanges compares the
 * overlay with that record and repaints the difference. Both depend on the canvas's cache key: if
 * the image was altered elsewhere, the shortcuts are not taken.
 */
#include "levels/level_render.h"

#include "levels/hit_boxes.h"
#include "model/rounding.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace karvento {

const QColor LevelRenderer::screenFrameColour(100, 200, 150);

namespace {

// Copies the map's tiles from the tile picture: tile n is the n-th rectangle of
// tileWidth x tileHeight counted row by row. Numbers beyond the picture's tiles
// and parts of tiles outside the picture draw nothing; tiles wholly outside the
// canvas are skipped since they could not show anyway.
void drawMap(QPainter& painter, const QImage& tiles, const BackgroundType& type, int x, int y, const QRect& visible)
{
    const int tw = type.tileWidth;
    const int th = type.tileHeight;
    if (tw <= 0 || th <= 0 || tiles.isNull())
        return;
    // A picture width that is no multiple of the tile width is rounded: 120 pixels at 32 give
    // 3.75, so 4 columns, the last one 24 pixels wide; 100 pixels give 3.125, so 3 columns, and
    // the remaining 4 pixels belong to no tile.
    const int across = roundHalfEven(static_cast<double>(tiles.width()) / tw);
    const int down = roundHalfEven(static_cast<double>(tiles.height()) / th);
    // Widened before multiplying, so that many tiny tiles cannot overflow an int.
    const long long count = static_cast<long long>(across) * down;
    const int rows = qMin(type.rows, capacity::mapRows);
    const int columns = qMin(type.columns, capacity::mapColumns);
    for (int r = 1; r <= rows; ++r) {
        const int top = y + th * (r - 1);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1 to get the edge.
        if (top >= visible.bottom() + 1 || top + th <= visible.top())
            continue;
        for (int c = 1; c <= columns; ++c) {
            const int left = x + tw * (c - 1);
            if (left >= visible.right() + 1 || left + tw <= visible.left())
                continue;
            const int n = type.cells(r, c);
            // This also guards the division below: a tile much wider than the picture makes across
            // 0, then count is 0 and no number gets past.
            if (n < 1 || n > count)
                continue;
            // Tile numbers start at 1. With 4 tiles across and 32 x 32 tiles, number 6 lies at
            // column 5 % 4 = 1 and row 5 / 4 = 1, so at (32, 32).
            const QRect tile(((n - 1) % across) * tw, ((n - 1) / across) * th, tw, th);
            // Trims a last column or row that rounding counted although the picture holds just
            // part of it.
            const QRect source = tile.intersected(tiles.rect());
            if (source.isEmpty())
                continue;
            painter.drawImage(QPoint(left + source.x() - tile.x(), top + source.y() - tile.y()), tiles, source);
        }
    }
}

} // namespace

// right and bottom lie just outside the frame: left 10 and right 20 colour the columns 10 and 19.
// An empty or reversed rectangle draws nothing.
void drawFrame(QImage& image, int left, int top, int right, int bottom, const QColor& colour)
{
    if (right <= left || bottom <= top)
        return;
    QPainter painter(&image);
    const int w = right - left;
    const int h = bottom - top;
    painter.fillRect(QRect(left, top, w, 1), colour);
    painter.fillRect(QRect(left, bottom - 1, w, 1), colour);
    painter.fillRect(QRect(left, top, 1, h), colour);
    painter.fillRect(QRect(right - 1, top, 1, h), colour);
}

// One background placement as drawn: where, which map, and the tile picture.
struct LevelRenderer::BackgroundItem {
    int x = 0, y = 0;
    // Borrowed for the duration of one draw; a Layer copies the values it needs to compare later.
    const BackgroundType* type = nullptr;
    QImage tiles; // null when the picture could not be read
};

// A cached stack of background placements; valid while every placement in it
// has the same place, map, tile size and tile picture (by its cache key).
struct LevelRenderer::Layer {
    // Holds copies and not pointers, so that a type edited in place is noticed at the next
    // comparison.
    struct Entry {
        int x, y, tileWidth, tileHeight, columns, rows;
        // QImage gives changed or newly loaded pixels another key, and a null image the key 0, so
        // a tile picture that becomes readable makes the layer stale.
        qint64 pictureKey;
        TileCells cells;
    };
    std::vector<Entry> entries;
    QImage image;
    bool valid = false;
    // Tells startFromLayer which contents of the lower layer the canvas was started from.
    quint64 version = 0;

    // Compares the items from "from" up to but not including "to". Order counts, since it decides
    // which tiles cover which.
    bool sameAs(const std::vector<BackgroundItem>& items, size_t from, size_t to, bool compareCells) const
    {
        if (!valid || entries.size() != to - from)
            return false;
        for (size_t i = from; i < to; ++i) {
            const Entry& e = entries[i - from];
            const BackgroundItem& item = items[i];
            const BackgroundType& t = *item.type;
            // The cells come last because comparing them costs most: a different place or size
            // settles the matter first, and compareCells leaves them out when the caller vouches
            // for the maps.
            if (e.x != item.x || e.y != item.y || e.tileWidth != t.tileWidth || e.tileHeight != t.tileHeight
                || e.columns != t.columns || e.rows != t.rows || e.pictureKey != item.tiles.cacheKey()
                || (compareCells && e.cells != t.cells))
                return false;
        }
        return true;
    }

    // Has to get the same range that was just drawn into image, or sameAs would approve a picture
    // of something else.
    void remember(const std::vector<BackgroundItem>& items, size_t from, size_t to)
    {
        entries.clear();
        for (size_t i = from; i < to; ++i) {
            const BackgroundItem& item = items[i];
            const BackgroundType& t = *item.type;
            entries.push_back({item.x, item.y, t.tileWidth, t.tileHeight, t.columns, t.rows, item.tiles.cacheKey(), t.cells});
        }
        valid = true;
    }
};

LevelRenderer::LevelRenderer(const ProgramFolder& folder, bool caching)
    : folder_(folder)
    , caching_(caching)
    , pictures_(caching)
    , below_(std::make_unique<Layer>())
    , above_(std::make_unique<Layer>())
{
}

// Defined here, where Layer is a complete type, as the owning pointers need for deleting it.
LevelRenderer::~LevelRenderer() = default;

void LevelRenderer::noteProblem(const QString& message)
{
    if (!problems_.contains(message))
        problems_.append(message);
}

void LevelRenderer::drawItem(QImage& target, const BackgroundItem& item)
{
    if (item.tiles.isNull()) {
        // A missing tile picture still shows where the placement lies.
        const BackgroundType& t = *item.type;
        // The frame spans the whole map, tile size times columns and rows.
        drawFrame(target, item.x, item.y, item.x + t.tileWidth * t.columns, item.y + t.tileHeight * t.rows, Qt::black);
        return;
    }
    QPainter painter(&target);
    drawMap(painter, item.tiles, *item.type, item.x, item.y, QRect(0, 0, canvasSize, canvasSize));
}

void LevelRenderer::drawItems(QImage& target, const std::vector<BackgroundItem>& items, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        drawItem(target, items[i]);
}

// Fills the canvas with the background stack and sets canvasLayerVersion_ to the layer it was
// copied from, or to 0 when the canvas must not be patched from a layer next time.
void LevelRenderer::drawBackgrounds(QImage& canvas, const Project& project, int level, int liveBackground)
{
    if (level < 1 || level > capacity::backgroundTableLevels) {
        canvas.fill(Qt::white);
        canvasLayerVersion_ = 0;
        return;
    }
    const BackgroundLevelState& state = project.backgroundState[level];
    const int placedCount = qMin(state.placedCount, capacity::backgroundPlaced);
    // Background and active types share one run of slots: 3 background types and 2 active types
    // make slots 1 to 5, and a placement with objectId 6 is not drawn.
    const int layers = state.typeCount + (level <= capacity::activeTableLevels ? project.activeState[level].typeCount : 0);

    // Stacked by the types' palette slots 1 .. layers, then by placement index.
    std::vector<std::pair<int, int>> order; // palette slot, placement index
    for (int i = 1; i <= placedCount; ++i) {
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        if (placed.present && placed.objectId >= 1 && placed.objectId <= layers)
            order.emplace_back(placed.objectId, i);
    }
    // Stable, so that equal slots keep the index order in which they were added: placements 1, 2,
    // 3 on slots 2, 1, 2 are drawn as 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<BackgroundItem> items;
    items.reserve(order.size());
    // SIZE_MAX means no live item, also when the dragged placement was filtered out above or has
    // no type.
    size_t liveAt = SIZE_MAX;
    for (const auto& entry : order) {
        const int i = entry.second;
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        const BackgroundType* type = backgroundTypeOf(project, level, placed);
        if (!type)
            continue;
        QString error;
        BackgroundItem item;
        item.x = placed.x;
        item.y = placed.y;
        item.type = type;
        item.tiles = pictures_.object(folder_, project, type->tilesPicture, PictureHome::Library, &error);
        if (item.tiles.isNull())
            noteProblem(error);
        // Noted even when the tile picture is missing, because the size comes from the type and
        // not from the picture.
        shown_.backgrounds.push_back({i, type->tileWidth, type->tileHeight});
        if (i == liveBackground)
            liveAt = items.size();
        items.push_back(std::move(item));
    }

    if (!caching_) {
        mapsUnchanged_ = false;
        canvasLayerVersion_ = 0;
        canvas.fill(Qt::white);
        drawItems(canvas, items, 0, items.size());
        return;
    }

    // Below the dragged placement: white and everything under it, opaque.
    // Above it: a transparent layer; tiles are opaque, so laying it over gives
    // exactly the pixels of drawing those placements one by one.
    const size_t split = liveAt == SIZE_MAX ? items.size() : liveAt;
    // Read before the flag is reset: the caller's assurance about the maps holds for one draw.
    const bool compareCells = !mapsUnchanged_;
    mapsUnchanged_ = false;
    if (!below_->sameAs(items, 0, split, compareCells)) {
        below_->image = QImage(canvasSize, canvasSize, QImage::Format_RGB32);
        below_->image.fill(Qt::white);
        drawItems(below_->image, items, 0, split);
        below_->remember(items, 0, split);
        // A new number makes startFromLayer copy the whole layer, since the canvas still shows the
        // old one.
        below_->version = ++layerVersions_;
    }
    startFromLayer(canvas, below_->image, below_->version);
    // Without a live item the lower layer already contains the full stack.
    if (liveAt == SIZE_MAX)
        return;
    // A dragged background covers too much to track: the next draw copies all.
    canvasLayerVersion_ = 0;
    drawItem(canvas, items[liveAt]);
    if (!above_->sameAs(items, liveAt + 1, items.size(), compareCells)) {
        above_->image = QImage(canvasSize, canvasSize, QImage::Format_ARGB32_Premultiplied);
        above_->image.fill(Qt::transparent);
        drawItems(above_->image, items, liveAt + 1, items.size());
        above_->remember(items, liveAt + 1, items.size());
    }
    if (liveAt + 1 < items.size()) {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, above_->image);
    }
}

// Brings the canvas back to the bare layer. Both images have to be canvasSize square with 4 bytes
// a pixel, because rows are copied as raw memory.
void LevelRenderer::startFromLayer(QImage& canvas, const QImage& layer, quint64 version)
{
    // The key shows that nobody painted on or replaced the canvas since the last draw, the version
    // that it was started from this same layer. If either differs, dirty_ does not describe the
    // canvas and everything is copied.
    if (canvas.cacheKey() == canvasKey_ && canvasLayerVersion_ == version) {
        // Only what was drawn over the layer last time needs the layer back.
        for (const QRect& r : std::as_const(dirty_)) {
            const int bytes = r.width() * 4;
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(canvas.scanLine(y) + r.left() * 4, layer.constScanLine(y) + r.left() * 4, static_cast<size_t>(bytes));
        }
    } else {
        std::memcpy(canvas.bits(), layer.constBits(), static_cast<size_t>(canvas.sizeInBytes()));
    }
    // The canvas equals the layer now; painting the overlay fills the list again.
    dirty_.clear();
    canvasLayerVersion_ = version;
}

// Clips to the canvas, because startFromLayer copies these rectangles row by row without checking
// bounds.
void LevelRenderer::markDirty(const QRect& rect)
{
    const QRect visible = rect.intersected(QRect(0, 0, canvasSize, canvasSize));
    if (!visible.isEmpty() && !dirty_.contains(visible))
        dirty_.append(visible);
}

void LevelRenderer::overlay(QImage& canvas, const QImage& picture, int x, int y, qreal opacity)
{
    if (picture.isNull())
        return;
    {
        QPainter painter(&canvas);
        painter.setOpacity(opacity);
        painter.drawImage(x, y, picture);
    }
    const QRect drawn(x, y, picture.width(), picture.height());
    markDirty(drawn);
    // Recorded as part of what is on the canvas, so that the next redrawChanges can find the
    // preview's old place.
    drawn_.previews.push_back(drawn);
    changed_ += drawn.intersected(QRect(0, 0, canvasSize, canvasSize));
    // Without the new key, the next draw would take this painting for a foreign change and copy
    // the whole layer.
    canvasKey_ = canvas.cacheKey();
}

namespace {

// The placements that make the background layer, as far as a pointer move
// could change them.
std::vector<int> backgroundPlacements(const Project& project, int level)
{
    const int count = qMin(project.backgroundState[level].placedCount, capacity::backgroundPlaced);
    // The type counts belong here because they set the range of slots that drawBackgrounds
    // accepts.
    std::vector<int> all{count, project.backgroundState[level].typeCount,
                         level <= capacity::activeTableLevels ? project.activeState[level].typeCount : 0};
    for (int i = 1; i <= count; ++i) {
        const PlacedBackground& placed = project.backgroundPlaced[level][i];
        // Map cells and tile sizes are left out, so a change to those needs a whole draw.
        all.insert(all.end(), {placed.present ? 1 : 0, placed.x, placed.y, placed.objectId, placed.typeIndex});
    }
    return all;
}

} // namespace

// Paints everything anew and records it for redrawChanges. The order matters: the backgrounds
// overwrite the canvas, the overlay goes on top, and the cache key is taken after the last stroke.
void LevelRenderer::draw(QImage& canvas, const Project& project, int level, const SelectionFrame& selection,
                         int liveBackground)
{
    problems_.clear();
    shown_.backgrounds.clear();
    shown_.actives.clear();
    // Also serves a caller that passes a null image. The raw row copies rely on this size and
    // format.
    if (canvas.size() != QSize(canvasSize, canvasSize) || canvas.format() != QImage::Format_RGB32)
        canvas = QImage(canvasSize, canvasSize, QImage::Format_RGB32);
    drawBackgrounds(canvas, project, level, liveBackground);
    drawn_ = overlayOf(project, level, selection, nullptr);
    // An active whose picture could not be read is not in this list, so its stored size stays as
    // it was.
    for (const DrawnSprite& sprite : drawn_.actives)
        shown_.actives.push_back({sprite.placement, sprite.rect.width(), sprite.rect.height()});
    paintOverlay(canvas, drawn_, nullptr);
    drawnLevel_ = level;
    drawnBackgrounds_.clear();
    if (level >= 1 && level <= capacity::backgroundTableLevels)
        drawnBackgrounds_ = backgroundPlacements(project, level);
    changed_ = QRegion(0, 0, canvasSize, canvasSize);
    canvasKey_ = canvas.cacheKey();
    // Reset here too, because drawBackgrounds returns early for a level outside the tables and
    // would leave the assurance standing for a later draw.
    mapsUnchanged_ = false;
}

bool LevelRenderer::redrawChanges(QImage& canvas, const Project& project, int level, const SelectionFrame& selection)
{
    // Each test protects the patching below: the canvas has to be the one painted last, for this
    // level, on the present lower layer with no live background, and no placement of a background
    // may have changed. The function returns before altering anything, so the caller can simply
    // draw the whole level.
    if (!caching_ || level != drawnLevel_ || level < 1 || level > capacity::backgroundTableLevels
        || canvas.cacheKey() != canvasKey_ || canvasLayerVersion_ == 0 || canvasLayerVersion_ != below_->version
        || backgroundPlacements(project, level) != drawnBackgrounds_)
        return false;
    CanvasOverlay now = overlayOf(project, level, selection, &drawn_);
    const QRect whole(0, 0, canvasSize, canvasSize);
    // Qualified, because the member function of the same name would hide the free one.
    changed_ = karvento::changedArea(drawn_, now, whole);
    // Back to the layer inside the area; what was drawn over the layer
    // wholly inside it is gone, and repainting puts back what belongs there.
    for (const QRect& r : changed_) {
        const size_t bytes = static_cast<size_t>(r.width()) * 4;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(canvas.scanLine(y) + r.left() * 4, below_->image.constScanLine(y) + r.left() * 4, bytes);
    }
    // An entry goes only if one changed rectangle contains it wholly. If an entry spans columns 10
    // to 29 and the change just 10 to 19, the rest still shows overlay paint and has to stay
    // listed.
    dirty_.erase(std::remove_if(dirty_.begin(), dirty_.end(),
                                [this](const QRect& d) {
                                    return std::any_of(changed_.begin(), changed_.end(),
                                                       [&d](const QRect& r) { return r.contains(d); });
                                }),
                 dirty_.end());
    if (!changed_.isEmpty())
        paintOverlay(canvas, now, &changed_);
    drawn_ = std::move(now);
    canvasKey_ = canvas.cacheKey();
    return true;
}

// Gathers what lies over the backgrounds without painting it. With previous given, unchanged
// sprites are taken from there instead of asking the picture store.
CanvasOverlay LevelRenderer::overlayOf(const Project& project, int level, const SelectionFrame& selection,
                                       const CanvasOverlay* previous)
{
    CanvasOverlay overlay;
    if (level < 1 || level > capacity::backgroundTableLevels)
        return overlay;

    const int activeCount = qMin(project.activeState[level].placedCount, capacity::activePlaced);
    // Both lists run in rising placement index, so one pass is enough: with earlier sprites 1, 3
    // and 4, the iterator waits at 3 while placement 2 is handled.
    auto reusable = previous ? previous->actives.begin() : std::vector<DrawnSprite>::const_iterator();
    for (int i = 1; i <= activeCount; ++i) {
        const PlacedActive& placed = project.activePlaced[level][i];
        if (!placed.present)
            continue;
        if (previous) {
            while (reusable != previous->actives.end() && reusable->placement < i)
                ++reusable;
            // A sprite is reused when its corner and picture name are unchanged; one that moved is
            // looked up in the store again.
            if (reusable != previous->actives.end() && reusable->placement == i
                && reusable->rect.topLeft() == QPoint(placed.x, placed.y) && reusable->bitmapName == placed.bitmapName) {
                overlay.actives.push_back(*reusable);
                continue;
            }
        }
        QString error;
        const QImage picture = pictures_.sprite(folder_, project, placed.bitmapName, PictureHome::Project, &error);
        if (picture.isNull()) {
            noteProblem(error);
            continue;
        }
        overlay.actives.push_back({i, QRect(placed.x, placed.y, picture.width(), picture.height()), placed.bitmapName, picture});
    }

    const auto frame = [&overlay](int left, int top, int right, int bottom, const QColor& colour) {
        overlay.frames.push_back({QRect(left, top, right - left, bottom - top), colour});
    };
    frame(selection.left, selection.top, selection.right, selection.bottom, selection.colour);
    // A second frame two pixels further in, so that the selection stands out as a double line.
    frame(selection.left + 2, selection.top + 2, selection.right - 2, selection.bottom - 2, selection.colour);
    frame(0, 0, screen_.width, screen_.height, screenFrameColour);

    const IndicatorStrip& lives = project.indicators[level];
    if (!lives.bitmapName.isEmpty()) {
        QString error;
        overlay.indicatorPicture = pictures_.object(folder_, project, lives.bitmapName, PictureHome::Library, &error);
        // When the picture is missing the indicator rectangle stays null, and paintOverlay passes
        // over it.
        if (overlay.indicatorPicture.isNull())
            noteProblem(error);
        else
            overlay.indicator = QRect(QPoint(lives.x, lives.y), overlay.indicatorPicture.size());
    }
    return overlay;
}

// Later items cover earlier ones: actives, then frames, then the indicator strip. With clip,
// painting stays inside that region, and what does not touch it is skipped.
void LevelRenderer::paintOverlay(QImage& canvas, const CanvasOverlay& overlay, const QRegion* clip)
{
    QPainter painter(&canvas);
    if (clip)
        painter.setClipRegion(*clip);
    const auto shows = [clip](const QRect& r) { return !r.isEmpty() && (!clip || clip->intersects(r)); };
    for (const DrawnSprite& sprite : overlay.actives) {
        if (!shows(sprite.rect))
            continue;
        painter.drawImage(sprite.rect.topLeft(), sprite.picture);
        // The full rectangle is marked even if the clip let through a part of it; restoring too
        // much from the layer does no harm.
        markDirty(sprite.rect);
    }
    for (const DrawnFrame& frame : overlay.frames) {
        // Marked line by line, so that a large frame does not make its whole inside dirty.
        for (const QRect& line : frameLines(frame.rect)) {
            if (!shows(line))
                continue;
            painter.fillRect(line, frame.colour);
            markDirty(line);
        }
    }
    if (shows(overlay.indicator)) {
        painter.drawImage(overlay.indicator.topLeft(), overlay.indicatorPicture);
        markDirty(overlay.indicator);
    }
}

// Draws once without caching, so no layers are built for a picture that is needed a single time.
// The null canvas gets its size from draw.
QImage drawnLevel(const Project& project, const ProgramFolder& folder, int level)
{
    LevelRenderer renderer(folder, false);
    QImage canvas;
    renderer.draw(canvas, project, level, SelectionFrame());
    return canvas;
}

} // namespace karvento
