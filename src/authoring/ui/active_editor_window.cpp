/*
 * Edits an animated object: the user loads a picture strip, sets how many frames it holds and puts
 * frame numbers into six slots. One ActiveEditor member holds the state and the child widgets read
 * it through const references, so input goes to a handler, from there to the editor, and renewal()
 * then refreshes the views. Picture, frame count and slot changes pass through recordChange with
 * whole copies of the editor for undo, while kind and direction go to the editor directly. Undo
 * and opening a file end in showState(), which also brings the fields back in line.
 */
#include "authoring/ui/active_editor_window.h"

#include "authoring/editor_content.h"

#include "authoring/frame_table.h"
#include "authoring/ui/file_dialogs.h"
#include "authoring/ui/frame_number_dialog.h"
#include "authoring/ui/frame_views.h"
#include "formats/oba_format.h"
#include "formats/picture_format.h"
#include "model/capacities.h"
#include "model/errors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace karvento {

// Keeps a reference, not a copy: the line is worked out from the editor at every paint, and
// whoever changes the direction calls update().
DirectionPicker::DirectionPicker(const ActiveEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor)
{
    setFixedSize(ActiveEditor::pickerSize());
}

void DirectionPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size.
    // Without the -1 a box 60 wide would get its right edge at x = 60, while its last visible
    // column is 59.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(directionLine(size(), editor_.direction()));
}

void DirectionPicker::mouseReleaseEvent(QMouseEvent* event)
{
    // Neither button nor bounds are checked. Qt sends the release to the widget that took the
    // press, so after a drag the point may lie outside the box.
    emit released(event->position().toPoint());
}

SlotPanel::SlotPanel(const ActiveEditor& editor, int slot, QWidget* parent)
    : QWidget(parent), editor_(editor), slot_(slot)
{
    setFixedSize(ActiveEditor::slotSide, ActiveEditor::slotSide);
}

// Picks the tooltip in a fixed order: none without a picture, then a frame past the strip, then
// empty or filled. The painting reads the editor afresh, but the tooltip is stored text, so this
// has to run after every change to slots, strip or frame count.
void SlotPanel::renew()
{
    const int frame = editor_.slotFrame(slot_);
    if (editor_.hasPicture() && editor_.slotPastStrip(slot_)) {
        setToolTip(QStringLiteral("Кадра %1 нет: в ленте %2 кадров. Игра пропустит эту ячейку.")
                       .arg(frame)
                       .arg(editor_.frameCount()));
    } else if (editor_.hasPicture()) {
        setToolTip(frame == 0 ? QStringLiteral("Ячейка %1 пуста; щелчок задаёт номер кадра").arg(slot_)
                              : QStringLiteral("Ячейка %1: кадр %2; щелчок задаёт другой").arg(slot_).arg(frame));
    } else {
        setToolTip(QString());
    }
    update();
}

void SlotPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!editor_.hasPicture()) {
        p.fillRect(rect(), palette().color(QPalette::Dark));
        return;
    }
    p.drawImage(QPoint(0, 0), editor_.slotImage(slot_));
    const int frame = editor_.slotFrame(slot_);
    // Frame 0 stands for an empty slot: its square is drawn, but no number.
    if (frame == 0)
        return;
    const bool missing = editor_.slotPastStrip(slot_);
    QFont small = font();
    small.setPixelSize(11);
    // The weight is set before the font goes to the painter, because the patch below is measured
    // with the painter's metrics and bold digits can be wider.
    small.setBold(missing);
    p.setFont(small);
    const QString text = QString::number(frame);
    // Four pixels wider than the text, which is centred in it: a number 12 pixels wide gets a
    // patch of 16, with two pixels free on either side.
    const QRect patch(1, 1, p.fontMetrics().horizontalAdvance(text) + 4, p.fontMetrics().height());
    p.fillRect(patch, missing ? QColor(Qt::red) : QColor(255, 255, 255, 210));
    p.setPen(missing ? Qt::white : Qt::black);
    p.drawText(patch, Qt::AlignCenter, text);
    if (missing) {
        const int w = width(), h = height();
        // Top, bottom, left and right bars, two pixels thick and laid inside the panel: at a width
        // of 40 the right bar starts at x = 38 and fills columns 38 and 39.
        for (const QRect& edge : {QRect(0, 0, w, 2), QRect(0, h - 2, w, 2), QRect(0, 0, 2, h), QRect(w - 2, 0, 2, h)})
            p.fillRect(edge, Qt::red);
    }
}

void SlotPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the panel, so dragging off it before letting go cancels the
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(slot_);
}

// Lays the groups out from top to bottom and connects the fields only at the end, so that filling
// them in does not run their handlers. The number source starts as the dialog and can be swapped
// through setFrameNumberSource.
ActiveEditorWindow::ActiveEditorWindow(const ProgramFolder& folder, QWidget* parent)
    : ObjectEditorWindow(parent), folder_(folder), askNumber_([this] { return askFrameNumber(this); })
{
    setEditorName(QStringLiteral("Редактор активного объекта"));
    resize(424, 440);
    auto* outer = new QVBoxLayout(this);

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->addAction(QStringLiteral("Открыть"), this, &ActiveEditorWindow::chooseAndOpen)->setShortcut(QKeySequence::Open);
    file->addAction(QStringLiteral("Сохранить"), this, &ActiveEditorWindow::chooseAndSave)->setShortcut(QKeySequence::Save);
    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    addUndoActionsTo(edit);
    edit->addAction(QStringLiteral("Загрузить изображение"), this, &ActiveEditorWindow::chooseAndLoadPicture);
    outer->setMenuBar(bar);

    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    auto* animation = new QGroupBox(QStringLiteral("Анимация"));
    auto* animationLayout = new QVBoxLayout(animation);
    kinds_ = new QComboBox;
    // Filling an empty list selects entry 0 and emits currentIndexChanged; setKind is not reached,
    // as the handler is connected further down.
    kinds_->addItems(animationKindTexts());
    animationLayout->addWidget(kinds_);
    // Fixed values, shown as the object kind has them; they take no part in the object.
    auto* directions = new QGroupBox(QStringLiteral("Количество направлений"));
    auto* four = new QRadioButton(QStringLiteral("4"));
    four->setChecked(true);
    (new QVBoxLayout(directions))->addWidget(four);
    directions->setEnabled(false);
    animationLayout->addWidget(directions);
    auto* speed = new QGroupBox(QStringLiteral("Скорость анимации"));
    auto* speedField = new QSpinBox;
    speedField->setValue(0);
    (new QVBoxLayout(speed))->addWidget(speedField);
    speed->setEnabled(false);
    animationLayout->addWidget(speed);
    top->addWidget(animation);

    auto* direction = new QGroupBox(QStringLiteral("Направление"));
    // Created without a parent; the layout hands it to the group box, which then owns and deletes
    // it. The other widgets here get their owners the same way.
    picker_ = new DirectionPicker(editor_);
    (new QVBoxLayout(direction))->addWidget(picker_);
    top->addWidget(direction);

    auto* source = new QGroupBox(QStringLiteral("Исходные данные"));
    auto* sourceLayout = new QVBoxLayout(source);
    strip_ = new FrameStripView(editor_, QSize(385, 41));
    sourceLayout->addWidget(strip_);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Количество кадров")));
    frameCount_ = new QSpinBox;
    frameCount_->setRange(1, capacity::pictureSide);
    frameCount_->setValue(editor_.frameCount());
    countRow->addWidget(frameCount_);
    countRow->addStretch();
    sourceLayout->addLayout(countRow);
    outer->addWidget(source);

    auto* sequence = new QGroupBox(QStringLiteral("Анимационная последовательность"));
    auto* slotRow = new QHBoxLayout(sequence);
    for (int s = 1; s <= 6; ++s) {
        auto* panel = new SlotPanel(editor_, s);
        // Slots are numbered from 1 and the array from 0: slot 1 lies at index 0, slot 6 at index
        // 5. slotPanel() makes the same shift.
        slots_[static_cast<size_t>(s - 1)] = panel;
        slotRow->addWidget(panel);
        connect(panel, &SlotPanel::clicked, this, &ActiveEditorWindow::slotClicked);
    }
    slotRow->addSpacing(12);
    // Beside the slots it animates: the effect of a slot shows as it is set.
    animation_ = new AnimationView(editor_, QSize(2 * ActiveEditor::slotSide, 2 * ActiveEditor::slotSide));
    slotRow->addWidget(animation_);
    slotRow->addStretch();
    outer->addWidget(sequence);
    outer->addStretch();

    connect(kinds_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The list counts from 0 and the editor's kinds from 1, so entry 0 is kind 1; showState()
        // subtracts the 1 again. There is no recordChange here, so changing the kind adds no undo
        // step.
        editor_.setKind(index + 1);
        renewal();
    });
    connect(picker_, &DirectionPicker::released, this, [this](QPoint point) {
        editor_.pickDirection(point);
        // renewal() leaves the picker out, so its line needs a repaint of its own.
        picker_->update();
        renewal();
    });
    connect(frameCount_, &QSpinBox::valueChanged, this, [this](int count) {
        // The steps of the field in a row are one undo step.
        runShowingErrors(this, [&] {
            recordChange(undoStack(), QStringLiteral("количество кадров"), snapshots(),
                         [&] { editor_.setFrameCount(count); }, 1);
        });
        renewal();
    });
}

SnapshotAccess<ActiveEditor> ActiveEditorWindow::snapshots()
{
    SnapshotAccess<ActiveEditor> access;
    access.capture = [this] { return editor_; };
    access.apply = [this](const ActiveEditor& state) {
        // Assigns into the existing member instead of replacing the object, so the references held
        // by the child widgets stay valid.
        editor_ = state;
        showState();
    };
    // Kind and direction are left out: two states that differ only in them count as the same.
    access.same = [](const ActiveEditor& a, const ActiveEditor& b) {
        return a.picturePath() == b.picturePath() && a.picture() == b.picture() && a.frameCount() == b.frameCount()
            && a.frames() == b.frames();
    };
    return access;
}

void ActiveEditorWindow::showState()
{
    {
        // Without the blockers setValue would run the frame count handler and record a new change
        // while an undo step is being applied; the kind handler would likewise write back to the
        // editor.
        const QSignalBlocker k(kinds_), f(frameCount_);
        kinds_->setCurrentIndex(editor_.kind() - 1);
        frameCount_->setValue(editor_.frameCount());
    }
    picker_->update();
    renewal();
}

// Refreshes the views that depend on strip, slots, kind or direction and starts the animation
// over. The fields and the picker are not touched; that is left to showState().
void ActiveEditorWindow::renewal()
{
    strip_->update();
    for (SlotPanel* panel : slots_)
        panel->renew();
    animation_->restart();
}

void ActiveEditorWindow::slotClicked(int slot)
{
    if (!editor_.hasPicture())
        return;
    // The number is fetched before recordChange is entered, so the dialog is over before the
    // change begins.
    const int frame = askNumber_();
    recordChange(undoStack(), QStringLiteral("кадр %1").arg(slot), snapshots(),
                 [&] { editor_.setSlotFrame(slot, frame); });
    renewal();
}

void ActiveEditorWindow::loadPicture(const QString& path)
{
    recordChange(undoStack(), QStringLiteral("загрузка изображения"), snapshots(), [&] { editor_.loadPicture(path); });
    renewal();
}

void ActiveEditorWindow::openFile(const QString& path)
{
    // Throws on failure, so the window is marked and redrawn only for an object that was really
    // read.
    editor_.openFile(path, folder_);
    markOpened(path);
    showState();
}

bool ActiveEditorWindow::confirmSlotsPastStrip()
{
    QStringList lines = editor_.slotsPastStrip();
    if (lines.isEmpty())
        return true;
    // A message box holds a dozen lines readably; the count tells the rest.
    constexpr int shownLines = 12;
    if (lines.size() > shownLines) {
        // Taken before the list is cut, as the size changes then: 15 lines give 12 shown and "ещё
        // 3".
        const qsizetype more = lines.size() - shownLines;
        lines = lines.mid(0, shownLines);
        lines << QStringLiteral("… и ещё %1").arg(more);
    }
    const QString question =
        QStringLiteral("В ленте %1 кадров, а эти ячейки называют кадры, которых в ней нет:\n%2\n\n"
                       "Файл с такими номерами не откроется и не загрузится в проект. "
                       "Очистить эти ячейки и сохранить?")
            .arg(editor_.frameCount())
            .arg(lines.join(QLatin1Char('\n')));
    // Any answer but Yes leaves the slots as they are and stops the save.
    if (ask(question) != Answer::Yes)
        return false;
    recordChange(undoStack(), QStringLiteral("очистка ячеек без кадров"), snapshots(),
                 [this] { editor_.clearSlotsPastStrip(); });
    renewal();
    return true;
}

void ActiveEditorWindow::chooseAndOpen()
{
    // Asked before the file dialog, so that unsaved work is settled before another object can take
    // its place.
    if (!settleUnsavedChanges())
        return;
    const QString path = askOpenPath(this, folder_.objects(), obaFileFormat().nameFilter);
    if (!path.isEmpty())
        runShowingErrors(this, [&] { openFile(path); });
}

bool ActiveEditorWindow::saveTo(const QString& path)
{
    const bool saved = editor_.saveTo(path, folder_);
    // The path is marked as saved only when the editor reports success; otherwise the changes
    // still count as unsaved.
    if (saved)
        markSaved(path);
    return saved;
}

QByteArray ActiveEditorWindow::currentContent() const
{
    return editorContent(editor_);
}

void ActiveEditorWindow::chooseAndLoadPicture()
{
    const QString path = askOpenPath(this, folder_.images(), pngFileFormat().nameFilter);
    if (path.isEmpty())
        return;
    try {
        loadPicture(path);
    } catch (const KarventoError& error) {
        showError(this, error);
    }
}

void ActiveEditorWindow::chooseAndSave()
{
    saveWithDialog();
}

bool ActiveEditorWindow::saveWithDialog()
{
    // The picture is checked first, so without one no question appears. The question about slots
    // comes before the path dialog; slots emptied there stay empty, as an undo step, even if that
    // dialog is cancelled.
    if (!editor_.hasPicture() || !confirmSlotsPastStrip())
        return false;
    const QString path = askSavePath(this, folder_.objects(), obaFileFormat());
    if (path.isEmpty())
        return false;
    bool saved = false;
    // If saveTo throws, the assignment never happens and saved stays false, which tells the caller
    // that nothing was written.
    runShowingErrors(this, [&] { saved = saveTo(path); });
    return saved;
}

} // namespace karvento
