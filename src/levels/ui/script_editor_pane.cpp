/*
 * Shows the levels as a scrolling table and keeps it in step with list_, which holds the rows, the
 * selection and their geometry. start() creates the row widgets once; from then on redraw() shows,
 * hides and recolours them, while the surface beneath paints borders and thumbnails. Handlers
 * change list_ first and then call redraw(), which also emits levelSelected when the selection
 * differs from the one last announced. Thumbnails are kept by level number, apart from the
 * widgets.
 */
#include "levels/ui/script_editor_pane.h"

#include "formats/picture_reading.h"
#include "levels/level_render.h"
#include "levels/level_undo.h"
#include "model/ui/error_box.h"

#include "model/capacities.h"
#include "model/errors.h"
#include "files/safe_save.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace karvento {

using namespace script_editor;

// The drawing surface under the buttons: white, with the table borders and
// the thumbnails of the listed levels.
class ScriptEditorSurface : public QWidget {
public:
    explicit ScriptEditorSurface(ScriptEditorPane& pane) : pane_(pane) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // GridRectangle's right and bottom are exclusive, while drawRect with a one-pixel pen
        // covers one pixel more than the width given. For left 0 and right 33 the width passed is
        // 32, which paints columns 0 to 32.
        for (const GridRectangle& r : pane_.list_.gridRectangles())
            painter.drawRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
        // The loop ends at the current level count, so a picture still held for a level that was
        // undone is not painted. A level without a picture keeps an empty cell.
        for (int level = 1; level <= pane_.list_.levelCount(); ++level) {
            const auto it = pane_.thumbnails_.constFind(level);
            if (it == pane_.thumbnails_.constEnd() || it->isNull())
                continue;
            painter.drawImage(thumbnailPictureRect(level, it->size()), *it);
        }
    }

private:
    ScriptEditorPane& pane_;
};

ScriptEditorPane::ScriptEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent), project_(project), folder_(folder), list_(project)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The surface is sized by updateSurfaceSize, so the scroll area must not resize it. The filter
    // on the viewport below calls that method again when the visible area changes.
    scroll_->setWidgetResizable(false);
    surface_ = new ScriptEditorSurface(*this);
    scroll_->setWidget(surface_);
    scroll_->viewport()->installEventFilter(this);
    layout->addWidget(scroll_);

    // Neighbouring headers overlap by one pixel so that they share a border: the first covers
    // columns 0 to 32 and the second starts at 32.
    const struct { const char* name; QRect geometry; const char* caption; } headers[] = {
        {"numberHeader", QRect(0, 0, 33, 33), "№"},
        {"viewHeader", QRect(32, 0, 153, 33), "Вид"},
        {"commentHeader", QRect(184, 0, 369, 33), "Комментарии"},
    };
    for (const auto& h : headers) {
        auto* button = new QPushButton(QString::fromUtf8(h.caption), surface_);
        button->setObjectName(QLatin1String(h.name));
        button->setGeometry(h.geometry);
    }

    newLevelMenu_ = new QMenu(this);
    newLevelMenu_->setObjectName(QStringLiteral("newLevelMenu"));
    QAction* newLevel = newLevelMenu_->addAction(QStringLiteral("новый уровень"));
    newLevel->setObjectName(QStringLiteral("newLevelAction"));
    connect(newLevel, &QAction::triggered, this, [this] { addLevel(); });
}

void ScriptEditorPane::start()
{
    // A later call finds the row widgets in place and only resets the list; building them again
    // would leave two sets on the surface.
    if (!rowButtons_.empty()) {
        clear();
        return;
    }
    // One more button than levels: the last one hosts "новый уровень".
    for (int i = 1; i <= capacity::levels + 1; ++i) {
        auto* label = new QLabel(LevelList::labelCaption(i), surface_);
        label->setObjectName(QStringLiteral("rowLabel%1").arg(i));
        label->setGeometry(LevelList::labelGeometry(i));
        label->hide();
        rowLabels_.push_back(label);
    }
    for (int i = 1; i <= capacity::levels + 1; ++i) {
        auto* button = new QPushButton(QString::number(i), surface_);
        button->setObjectName(QStringLiteral("levelRow%1").arg(i));
        button->setGeometry(LevelList::rowButtonGeometry(i));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { selectLevelRow(i); });
        // The level count is read at the moment of the click, because the button that adds a level
        // moves down as levels are added. With 3 levels only button 4 opens the menu.
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, i](const QPoint& at) {
            if (i == list_.levelCount() + 1)
                newLevelMenu_->popup(button->mapToGlobal(at));
        });
        rowButtons_.push_back(button);
    }
    list_.start();
    redraw();
}

void ScriptEditorPane::clear()
{
    list_.clear();
    thumbnails_.clear();
    redraw();
}

void ScriptEditorPane::loadThumbnails()
{
    // Emptied before the folder test, so without a project folder no earlier picture remains.
    thumbnails_.clear();
    if (!project_.projectDir.isEmpty()) {
        for (int level = 1; level <= project_.levelCount; ++level) {
            // A level never shown in the level editor has no thumbnail file
            // yet (a project that came without them, such as an example): it
            // is drawn from the tables, and written only once the level editor shows it.
            QImage picture = readShownPicture(thumbnailPath(level), "BMP");
            if (picture.isNull())
                picture = LevelList::thumbnailOf(drawnLevel(project_, folder_, level));
            if (!picture.isNull())
                thumbnails_[level] = picture;
        }
    }
    surface_->update();
}

// Callers check that projectDir is not empty first; the path has no meaning without it.
QString ScriptEditorPane::thumbnailPath(int level) const
{
    return joinPath(project_.projectDir, LevelList::thumbnailFileName(level));
}

void ScriptEditorPane::selectLevelRow(int row)
{
    list_.selectRow(row);
    redraw();
}

void ScriptEditorPane::addLevel()
{
    // The callback captures this, so the pane must live as long as the undo steps that use it. If
    // level 5 was selected and the count falls to 4, row 4 is selected, and redraw() announces it.
    const SnapshotAccess<int> levels = levelCountAccess(project_, [this] {
        // An undone level may have been the selected one.
        if (list_.selectedLevel() > list_.levelCount())
            list_.selectRow(list_.levelCount());
        redraw();
    });
    runShowingErrors(this, [&] { recordChange(undo_, QStringLiteral("новый уровень"), levels, [this] { list_.addLevel(); }); });
    redraw();
}

void ScriptEditorPane::redraw()
{
    // announcedLevel_ is set before the signal goes out, so a slot that calls redraw() again does
    // not cause a second one. It starts at 0, so the first redraw announces level 1. Selecting the
    // same number again sends nothing.
    if (list_.selectedLevel() != announcedLevel_) {
        announcedLevel_ = list_.selectedLevel();
        emit levelSelected(announcedLevel_);
    }
    // Everything is hidden first and only the current rows are shown again, so rows of removed
    // levels disappear without being tracked.
    for (QLabel* label : rowLabels_)
        label->hide();
    for (QPushButton* button : rowButtons_)
        button->hide();
    for (int level = 1; level <= list_.levelCount() && level <= int(rowLabels_.size()); ++level)
        rowLabels_[size_t(level - 1)]->show();
    for (const RowButtonState& state : list_.rowButtons()) {
        // Row numbers count from 1 and the vector from 0. Before start() the vector is empty, and
        // this test keeps redraw() from indexing it.
        if (state.number > int(rowButtons_.size()))
            continue;
        QPushButton* button = rowButtons_[size_t(state.number - 1)];
        button->setGeometry(state.geometry);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, state.red ? QColor(255, 0, 0) : QColor(Qt::black));
        button->setPalette(palette);
        // Set on each pass, because the button that offered a new level becomes an ordinary row
        // once that level exists, and must then lose its hint.
        button->setToolTip(state.addsLevel ? QStringLiteral("Правая кнопка мыши: новый уровень") : QString());
        button->show();
    }
    updateSurfaceSize();
    surface_->update();
}

void ScriptEditorPane::refreshThumbnail(const QImage& canvas)
{
    const int level = list_.selectedLevel();
    if (project_.projectDir.isEmpty())
        return;
    const QString path = thumbnailPath(level);
    // The picture is written, read back and only then stored, so the row shows what the file
    // holds. An exception from either step leaves the map entry as it was.
    saveImageAtomically(LevelList::thumbnailOf(canvas), path, "BMP");
    const QImage loaded = PictureReader(path, "BMP").read();
    thumbnails_[level] = loaded;
    surface_->update();
}

void ScriptEditorPane::updateSurfaceSize()
{
    const QSize view = scroll_->viewport()->size();
    // Takes the larger of the visible area and the table. A table bottom of 700 in a view 500 high
    // gives a surface 701 high, which scrolls; in a view 900 high the surface fills all 900.
    surface_->resize(qMax(view.width(), tableRight + 1), qMax(view.height(), list_.tableBottom() + 1));
}

// The white surface fills the visible area and grows with the list.
bool ScriptEditorPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        updateSurfaceSize();
    // The event is not consumed here, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

} // namespace karvento
