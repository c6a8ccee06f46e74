/*
 * Edits a tile map: a picture is split into fragments, one of them is chosen in the palette as the
 * brush, and the pointer paints it onto the map grid. The BackgroundEditor member holds the state
 * that the palette and the map are built on. Commands from fields and menus go through record(),
 * which makes an undo step and then calls showState() to refresh the whole window; pointer strokes
 * repaint only the cells they touched and become one step on release. Construction has an order to
 * keep: menus create the actions that the tool bar shows, and both must exist before setMapZoom()
 * is called.
 */
#include "authoring/ui/background_editor_window.h"

#include "authoring/editor_content.h"

#include "authoring/ui/background_grids.h"
#include "authoring/ui/file_dialogs.h"
#include "authoring/ui/picture_view.h"
#include "authoring/object_geometry.h"
#include "authoring/tmx_maps.h"
#include "formats/obf_format.h"
#include "formats/picture_format.h"
#include "formats/tmx_format.h"
#include "model/errors.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

namespace karvento {

namespace {

// The range is set before the value because QSpinBox clamps to the range it has at that moment, 0
// to 99 by default: a value of 150 set first would be cut to 99.
QSpinBox* numberField(int minimum, int maximum, int value)
{
    auto* field = new QSpinBox;
    field->setRange(minimum, maximum);
    field->setValue(value);
    return field;
}

// Puts a caption to the left of the field and returns the pair as one widget. The box takes
// ownership of the field; the box itself has no parent until the caller adds it to a layout.
QWidget* labelled(const QString& text, QWidget* field)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text));
    layout->addWidget(field);
    return box;
}

// Ctrl + wheel on a watched widget: one zoom step in (+1) or out (-1).
class CtrlWheelFilter : public QObject {
public:
    CtrlWheelFilter(QObject* parent, std::function<void(int)> step)
        : QObject(parent), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Plain scrolling and purely sideways wheel movement are passed on, so the scroll area
        // still handles them.
        if (!(wheel->modifiers() & Qt::ControlModifier) || wheel->angleDelta().y() == 0)
            return false;
        // Only the sign of the movement counts: a delta of 120 and one of 240 are both a single
        // step in.
        step_(wheel->angleDelta().y() > 0 ? 1 : -1);
        // Returning true consumes the event; otherwise the scroll area would scroll as well as
        // zoom.
        return true;
    }

private:
    std::function<void(int)> step_;
};

} // namespace

BackgroundEditorWindow::BackgroundEditorWindow(const ProgramFolder& folder, QWidget* parent)
    : ObjectEditorWindow(parent), folder_(folder)
{
    setEditorName(QStringLiteral("Редактор карт"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Has to come before buildToolBar(), which puts the tool and zoom actions created here on the
    // bar.
    buildMenus(outer);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    body->addLayout(left);

    pictureView_ = new PictureView(QSize(105, 97), PictureView::Fit::Cut);
    left->addWidget(pictureView_);

    auto* fragments = new QGroupBox(QStringLiteral("фрагменты"));
    auto* fragmentsLayout = new QVBoxLayout(fragments);
    palette_ = new FragmentPaletteGrid(editor_);
    auto* paletteScroll = new QScrollArea;
    paletteScroll->setWidget(palette_);
    paletteScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    paletteScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Five columns show at a time; more fragments scroll sideways. The column
    // of 15 cells scrolls on a low screen rather than pushing the fields away.
    paletteScroll->setFixedWidth(geometry::paletteMinColumns * (FragmentPaletteGrid::cellSide + 1) + 1
                                 + 2 * paletteScroll->frameWidth()
                                 + paletteScroll->verticalScrollBar()->sizeHint().width());
    // At least five rows stay visible. Each row takes a cell and one grid line, and the final +1
    // is the line that closes the grid.
    paletteScroll->setMinimumHeight(5 * (FragmentPaletteGrid::cellSide + 1) + 1);
    // The upper limit is the whole palette plus the frame and the horizontal scroll bar, so on a
    // tall window the area does not stretch past its last row.
    paletteScroll->setMaximumHeight(palette_->height() + 2 * paletteScroll->frameWidth()
                                    + paletteScroll->horizontalScrollBar()->sizeHint().height());
    fragmentsLayout->addWidget(paletteScroll, 1);

    auto* chosenRow = new QHBoxLayout;
    chosen_ = new PictureView(QSize(49, 49), PictureView::Fit::Stretch);
    // Remains a plain white square: it is held only in this local variable and is given no image.
    auto* blank = new PictureView(QSize(25, 25), PictureView::Fit::Stretch);
    blank->setBackground(Qt::white);
    chosenRow->addWidget(chosen_);
    chosenRow->addWidget(blank);
    chosenRow->addStretch();
    fragmentsLayout->addLayout(chosenRow);

    auto* frames = new QGroupBox(QStringLiteral("количество кадров"));
    auto* framesLayout = new QVBoxLayout(frames);
    across_ = numberField(1, geometry::maxFramesAcross, editor_.framesAcross());
    down_ = numberField(1, geometry::maxFramesAcross, editor_.framesDown());
    framesLayout->addWidget(labelled(QStringLiteral("в ширину"), across_));
    framesLayout->addWidget(labelled(QStringLiteral("в высоту"), down_));
    fragmentsLayout->addWidget(frames);
    left->addWidget(fragments, 1);

    auto* cells = new QGroupBox(QStringLiteral("количество ячеек "));
    auto* cellsLayout = new QVBoxLayout(cells);
    // A size is typed as often as stepped: a 15 × 20 map is two numbers.
    columns_ = numberField(1, BackgroundEditor::maxMapColumns, 1);
    rows_ = numberField(1, BackgroundEditor::maxMapRows, 1);
    cellsLayout->addWidget(labelled(QStringLiteral("в ширину"), columns_));
    cellsLayout->addWidget(labelled(QStringLiteral("в высоту"), rows_));
    left->addWidget(cells);

    map_ = new MapGrid(editor_);
    auto* mapScroll = new QScrollArea;
    mapScroll->setWidget(map_);
    mapScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(buildToolBar());
    right->addWidget(mapScroll, 1);
    body->addLayout(right, 1);

    // Connected before the final showState(), which therefore has to block the fields' signals
    // while it fills them.
    connect(palette_, &FragmentPaletteGrid::cellChosen, this, &BackgroundEditorWindow::onPaletteCell);
    connect(map_, &MapGrid::cellActivated, this, &BackgroundEditorWindow::onMapCell);
    connect(map_, &MapGrid::pointerPressed, this, &BackgroundEditorWindow::onPointerPressed);
    connect(map_, &MapGrid::pointerMoved, this, &BackgroundEditorWindow::onPointerMoved);
    connect(map_, &MapGrid::pointerReleased, this, &BackgroundEditorWindow::onPointerReleased);
    // The grid only reports the step; the zoom is changed in setMapZoom() so that the label and
    // the actions follow.
    connect(map_, &MapGrid::zoomStepped, this, [this](int step) { setMapZoom(map_->zoom() + step); });
    // Ctrl + wheel beside the map zooms as over it; the scroll area would turn pages.
    mapScroll->viewport()->installEventFilter(new CtrlWheelFilter(this, [this](int step) { setMapZoom(map_->zoom() + step); }));
    // Each field's steps in a row merge into one undo step (ids 1..4).
    connect(across_, &QSpinBox::valueChanged, this, [this](int v) {
        record(QStringLiteral("кадры в ширину"), [&] { editor_.setFramesAcross(v); }, 1);
    });
    connect(down_, &QSpinBox::valueChanged, this, [this](int v) {
        record(QStringLiteral("кадры в высоту"), [&] { editor_.setFramesDown(v); }, 2);
    });
    connect(columns_, &QSpinBox::valueChanged, this, [this](int v) {
        // The other dimension is taken from the editor, not from its field, so a change of width
        // keeps the map's current height. The rows handler does the same with the width.
        record(QStringLiteral("ширина поля"), [&] { editor_.setMapSize(v, editor_.mapRows()); }, 3);
    });
    connect(rows_, &QSpinBox::valueChanged, this, [this](int v) {
        record(QStringLiteral("высота поля"), [&] { editor_.setMapSize(editor_.mapColumns(), v); }, 4);
    });

    setWindowState(Qt::WindowMaximized);
    // Called even at the starting zoom, since it is what fills in the label and enables or
    // disables the zoom actions.
    setMapZoom(1);
    showState();
}

void BackgroundEditorWindow::buildMenus(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Открыть"), this, &BackgroundEditorWindow::chooseAndOpen)->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("Сохранить"), this, &BackgroundEditorWindow::chooseAndSave)->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Экспорт в Tiled (.tmx)…"), this, &BackgroundEditorWindow::chooseAndExportTiledMap);
    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    addUndoActionsTo(edit);
    edit->addAction(QStringLiteral("загрузить изображение"), this, &BackgroundEditorWindow::chooseAndLoadPicture);
    // Kept in a member because showState() enables it only while a picture is loaded.
    splitAction_ = edit->addAction(QStringLiteral("разбить изображение"), this, &BackgroundEditorWindow::splitAgain);
    edit->addSeparator();
    edit->addAction(QStringLiteral("очистить поле"), this, &BackgroundEditorWindow::clearMap);

    // The tools and the zoom are both in the menus and on the bar over the map,
    // so their shortcuts work wherever the focus is in the window.
    tools_ = new QActionGroup(this);
    // Makes one tool action. The group is exclusive by default, so checking one tool unchecks the
    // others. The handler captures the tool by value, since it runs long after this function and
    // its locals are gone.
    const auto tool = [&](const QString& text, const QString& key, const QString& tip, MapTool which) {
        QAction* action = tools_->addAction(text);
        action->setCheckable(true);
        action->setShortcut(QKeySequence(key));
        action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, key));
        connect(action, &QAction::triggered, this, [this, which] { tool_ = which; });
        return action;
    };
    brushAction_ = tool(QStringLiteral("Кисть"), QStringLiteral("B"),
                        QStringLiteral("Щелчок ставит или убирает фрагмент, протяжка рисует им все клетки по пути; "
                                       "с Shift — прямоугольник"),
                        MapTool::Brush);
    fillAction_ = tool(QStringLiteral("Заливка"), QStringLiteral("F"),
                       QStringLiteral("Заливает выбранным фрагментом связную область одинаковых клеток"),
                       MapTool::Fill);
    eraserAction_ = tool(QStringLiteral("Ластик"), QStringLiteral("E"),
                         QStringLiteral("Очищает клетки, по которым прошёл указатель; с Shift — прямоугольник"),
                         MapTool::Eraser);
    // setChecked does not emit triggered, so this only sets the visible mark and does not assign
    // tool_.
    brushAction_->setChecked(true);
    QMenu* tools = bar->addMenu(QStringLiteral("Инструменты"));
    tools->addActions(tools_->actions());

    QMenu* view = bar->addMenu(QStringLiteral("Вид"));
    zoomInAction_ = view->addAction(QStringLiteral("Увеличить"), this, [this] { setMapZoom(map_->zoom() + 1); });
    // Two shortcuts for one action: on many keyboards plus is Shift with the equals key, and the
    // second form works without Shift.
    zoomInAction_->setShortcuts({QKeySequence(QStringLiteral("Ctrl++")), QKeySequence(QStringLiteral("Ctrl+="))});
    zoomInAction_->setToolTip(QStringLiteral("Увеличить поле (Ctrl++ или Ctrl + колесо мыши)"));
    zoomOutAction_ = view->addAction(QStringLiteral("Уменьшить"), this, [this] { setMapZoom(map_->zoom() - 1); });
    zoomOutAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+-")));
    zoomOutAction_->setToolTip(QStringLiteral("Уменьшить поле (Ctrl+- или Ctrl + колесо мыши)"));
    zoomResetAction_ = view->addAction(QStringLiteral("Масштаб 1×"), this, [this] { setMapZoom(1); });
    zoomResetAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    zoomResetAction_->setToolTip(QStringLiteral("Показать поле в натуральную величину"));
    layout->setMenuBar(bar);
}

QWidget* BackgroundEditorWindow::buildToolBar()
{
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // These are the same QAction objects as in the menu, so the checked tool and the enabled state
    // agree in both places without extra code.
    bar->addActions(tools_->actions());
    bar->addSeparator();
    bar->addAction(zoomOutAction_);
    zoomLabel_ = new QLabel;
    zoomLabel_->setToolTip(QStringLiteral("Масштаб поля"));
    // Room for the text with a space on either side, so the buttons beside it do not shift when
    // the zoom changes.
    zoomLabel_->setMinimumWidth(zoomLabel_->fontMetrics().horizontalAdvance(QStringLiteral(" 4× ")));
    zoomLabel_->setAlignment(Qt::AlignCenter);
    bar->addWidget(zoomLabel_);
    bar->addAction(zoomInAction_);
    return bar;
}

// The single place where the zoom changes, whether by menu, bar, shortcut or wheel.
void BackgroundEditorWindow::setMapZoom(int zoom)
{
    map_->setZoom(zoom);
    // Reads the zoom back from the map instead of using the argument, so label and actions show
    // what the map really holds. At maxZoom the zoom-in action is disabled, at minZoom the
    // zoom-out action.
    zoomLabel_->setText(QStringLiteral("%1×").arg(map_->zoom()));
    zoomInAction_->setEnabled(map_->zoom() < MapGridLayout::maxZoom);
    zoomOutAction_->setEnabled(map_->zoom() > MapGridLayout::minZoom);
}

void BackgroundEditorWindow::onPointerPressed(QPointF at, bool rectangle)
{
    // Must come before press(), which is handed the editor and may change cells at once; the undo
    // step needs the state from before the first of them.
    painting_.begin(snapshots());
    // The gesture returns the cells to redraw, so a stroke does not refresh the whole window on
    // each event.
    map_->repaintCells(gesture_.press(editor_, at, tool_, rectangle));
    map_->showRectangle(gesture_.rectangle());
}

void BackgroundEditorWindow::onPointerMoved(QPointF at)
{
    map_->repaintCells(gesture_.move(editor_, at));
    map_->showRectangle(gesture_.rectangle());
}

void BackgroundEditorWindow::onPointerReleased(QPointF at)
{
    map_->repaintCells(gesture_.release(editor_, at));
    // An empty rectangle takes the outline off the map once the stroke is over.
    map_->showRectangle(QRect());
    const QString text = tool_ == MapTool::Fill ? QStringLiteral("заливка")
        : tool_ == MapTool::Eraser             ? QStringLiteral("стирание")
                                               : QStringLiteral("рисование");
    // Closes what begin() opened in onPointerPressed(), so a whole drag is undone in one step,
    // named after the tool.
    painting_.finish(undoStack(), text, snapshots());
}

// Runs a command and turns a KarventoError into a message and a false result; other exceptions
// pass through. As a template defined in this source file it can be used only here.
template <typename F> bool BackgroundEditorWindow::guarded(F&& command)
{
    try {
        command();
        return true;
    } catch (const KarventoError& error) {
        // Comes before the message, so that while the box is open the window already shows the
        // editor's state and not a half-applied command.
        showState();
        showError(this, error);
        return false;
    }
}

SnapshotAccess<BackgroundEditor> BackgroundEditorWindow::snapshots()
{
    SnapshotAccess<BackgroundEditor> access;
    access.capture = [this] { return editor_; };
    access.apply = [this](const BackgroundEditor& state) {
        // Read before the assignment, which overwrites it. Undo thus restores the map but keeps
        // the fragment the user has chosen now, not the one chosen when the step was made.
        const QPoint brush = editor_.brushCell();
        editor_ = state;
        // A negative coordinate is not passed on, and the brush then stays as the restored state
        // has it.
        if (brush.x() >= 0 && brush.y() >= 0)
            editor_.choosePaletteCell(brush.x(), brush.y());
        showState();
    };
    // The cheap comparisons of path, counts and sizes stand beside the picture, and the content of
    // both editors is built last: with && it is reached only when everything before it agrees.
    access.same = [](const BackgroundEditor& a, const BackgroundEditor& b) {
        return a.picturePath() == b.picturePath() && a.picture() == b.picture() && a.framesAcross() == b.framesAcross()
            && a.framesDown() == b.framesDown() && a.mapColumns() == b.mapColumns() && a.mapRows() == b.mapRows()
            && editorContent(a) == editorContent(b);
    };
    return access;
}

// Wraps a change as an undo step and refreshes the window. An exception skips the refresh, which
// is why guarded() calls showState() itself. Changes with the same non-default mergeId are meant
// to join when they follow each other, as with the steps of one field.
template <typename F> void BackgroundEditorWindow::record(const QString& text, F&& change, int mergeId)
{
    recordChange(undoStack(), text, snapshots(), std::forward<F>(change), mergeId);
    showState();
}

void BackgroundEditorWindow::chooseAndOpen()
{
    // Settled before the file dialog opens; if the user backs out here, the current map stays.
    if (!settleUnsavedChanges())
        return;
    const QString path = askOpenPath(this, folder_.objects(), obfFileFormat().nameFilter);
    if (!path.isEmpty())
        guarded([&] { openFile(path); });
}

void BackgroundEditorWindow::chooseAndSave()
{
    saveWithDialog();
}

bool BackgroundEditorWindow::saveWithDialog()
{
    // Without a picture "Сохранить" does nothing, not even its dialog.
    if (!editor_.hasPicture())
        return false;
    const QString path = askSavePath(this, folder_.objects(), obfFileFormat());
    bool saved = false;
    // saved becomes true only if saveTo() says so. A cancelled dialog and an error caught by
    // guarded() both leave it false.
    if (!path.isEmpty())
        guarded([&] { saved = saveTo(path); });
    return saved;
}

void BackgroundEditorWindow::chooseAndExportTiledMap()
{
    // Beside the picture the tileset names it by its bare name.
    const QString start = editor_.hasPicture() ? QFileInfo(editor_.picturePath()).absolutePath() : folder_.objects();
    const QString path = askSavePath(this, start, tmxFileFormat(), QStringLiteral("Экспорт карты в Tiled (.tmx)"));
    if (path.isEmpty())
        return;
    // The picture goes beside the map; a different file already there is
    // replaced only when the user says so.
    bool replace = false;
    // Without a picture there is nothing to compare; exportTmx() then refuses with an error, which
    // guarded() shows.
    if (editor_.hasPicture()) {
        const QString picture = tmxPicturePath(editor_, path);
        QFile there(picture);
        QFile own(editor_.picturePath());
        // Asks only when a different file would be lost. The editor's own picture in its place is
        // not a conflict, and neither is another file with the same bytes. If either file cannot
        // be opened they count as different, and thanks to the order of the || the contents are
        // read only after both are open.
        if (picture != QFileInfo(editor_.picturePath()).absoluteFilePath() && there.exists()
            && (!there.open(QIODevice::ReadOnly) || !own.open(QIODevice::ReadOnly) || there.readAll() != own.readAll())) {
            if (ask(QStringLiteral("Рядом с картой уже есть рисунок «%1». Заменить его рисунком карты?")
                        .arg(QDir::toNativeSeparators(picture)))
                != Answer::Yes)
                return;
            replace = true;
        }
    }
    // The confirmation appears only after success; on an error guarded() has already shown its own
    // message.
    if (guarded([&] { exportTiledMap(path, replace); }))
        QMessageBox::information(this, QStringLiteral("Экспорт в Tiled"),
                                 QStringLiteral("Карта записана в «%1».\nТайлы она берёт из рисунка «%2» рядом с ней; "
                                                "переносите их вместе.")
                                     .arg(QDir::toNativeSeparators(path),
                                          QDir::toNativeSeparators(tmxPicturePath(editor_, path))));
}

QStringList BackgroundEditorWindow::exportTiledMap(const QString& path, bool replacePicture)
{
    return exportTmx(editor_, path, replacePicture);
}

QByteArray BackgroundEditorWindow::currentContent() const
{
    return editorContent(editor_);
}

void BackgroundEditorWindow::chooseAndLoadPicture()
{
    const QString path = askOpenPath(this, folder_.images(), mapPictureNameFilter());
    if (path.isEmpty()) {
        // Cancelling the dialog still splits the present picture again, just as the separate menu
        // command does.
        splitAgain();
        return;
    }
    // The picture and its split are one step to undo.
    undoStack()->beginMacro(QStringLiteral("загрузка изображения"));
    // A KarventoError ends inside guarded(), so the macro opened above is still closed.
    // splitAgain() then works on whatever picture the editor holds after the failure.
    guarded([&] { loadPicture(path); });
    splitAgain();
    undoStack()->endMacro();
}

void BackgroundEditorWindow::loadPicture(const QString& path)
{
    // Errors go on to the caller; from the menu it is guarded() that shows them.
    record(QStringLiteral("загрузка изображения"), [&] { editor_.loadPicture(path); });
}

bool BackgroundEditorWindow::saveTo(const QString& path)
{
    const bool saved = editor_.saveTo(path, folder_);
    // An unsuccessful save leaves the window marked as it was.
    if (saved)
        markSaved(path);
    return saved;
}

bool BackgroundEditorWindow::openFile(const QString& path)
{
    // On false the undo steps and the saved mark stay untouched, though the window is still
    // refreshed. On an exception the refresh below is skipped and guarded() does it.
    const bool opened = editor_.openFile(path, folder_);
    if (opened) {
        // Another object: the steps of the one before have nothing to undo.
        undoStack()->clear();
        markSaved(path);
    }
    showState();
    return opened;
}

void BackgroundEditorWindow::splitAgain()
{
    record(QStringLiteral("разбивка изображения"), [this] { editor_.split(); });
}

void BackgroundEditorWindow::clearMap()
{
    record(QStringLiteral("очистка поля"), [this] { editor_.clearMap(); });
}

void BackgroundEditorWindow::onPaletteCell(int column, int row)
{
    // Choosing a brush does not change the map, so no undo step is made; showState() is needed to
    // show the new fragment in the preview.
    editor_.choosePaletteCell(column, row);
    showState();
}

void BackgroundEditorWindow::onMapCell(int column, int row)
{
    // Painting is the editor's call; the undo step only wraps it.
    recordChange(undoStack(), QStringLiteral("рисование"), snapshots(), [&] { editor_.paintCell(column, row); });
    // Only this cell is redrawn, with one pixel more on every side: a cell rectangle at 26, 26 of
    // size 25 becomes one at 25, 25 of size 27.
    map_->update(map_->cellRect(column, row).adjusted(-1, -1, 1, 1));
}

void BackgroundEditorWindow::showState()
{
    {
        // setValue emits valueChanged when the value differs, which would call record() and come
        // back here while an undo is being applied. The blockers last until the inner braces
        // close, so later edits by the user are heard again.
        const QSignalBlocker a(across_), d(down_), c(columns_), r(rows_);
        across_->setValue(editor_.framesAcross());
        down_->setValue(editor_.framesDown());
        columns_->setValue(editor_.mapColumns());
        rows_->setValue(editor_.mapRows());
    }
    splitAction_->setEnabled(editor_.hasPicture());
    pictureView_->setImage(editor_.picture());
    const QRect brush = editor_.fragmentSource(editor_.brush());
    // The empty case is handled apart because QImage::copy given a null rectangle returns the
    // whole picture, which would then appear as the chosen fragment.
    chosen_->setImage(brush.isEmpty() ? QImage() : editor_.picture().copy(brush));
    // Both grids draw from the editor, so they are refreshed last, whatever part of the state has
    // changed.
    palette_->refresh();
    map_->refresh();
}

} // namespace karvento
