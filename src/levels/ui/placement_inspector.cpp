/*
 * Shows the properties of the one selected placement and turns edits of its fields into undoable
 * changes of the project. The rows are built once; refresh() runs at the end of construction and
 * on the pane's selectionChanged, fills and shows the rows that fit the selection, and notes which
 * placement, level and type they came from. The edit handlers begin with shownPlacement(), which
 * checks that note against the project, and then write through LevelEditorPane::changePlacements,
 * so that the change becomes a step of the undo. An index of 0 stands for "no placement"
 * throughout.
 */
#include "levels/ui/placement_inspector.h"

#include "levels/behaviour_settings.h"
#include "levels/ui/behaviour_dialogs.h"
#include "levels/ui/level_editor_pane.h"
#include "model/ui/error_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

namespace {

// The default branch takes movement::none and also a kind that has no case here, so the keys row
// is never left empty.
QString keysOf(int kind)
{
    switch (kind) {
    case movement::eightDirections:
        return QStringLiteral("4 и 6 — влево и вправо, 2 и 8 — вверх и вниз (или стрелки), 5 — огонь");
    case movement::platformer:
        return platformerKeys();
    case movement::planned:
    case movement::staticObject:
        return QStringLiteral("не нужны: объектом управляет телефон");
    default:
        return QStringLiteral("не заданы, пока не выбран тип движения");
    }
}

QSpinBox* coordinateField(QWidget* parent)
{
    auto* field = new QSpinBox(parent);
    // The range is symmetric about 0, so a placement may also stand left of or above the level's
    // origin.
    field->setRange(-capacity::levelCoordinate, capacity::levelCoordinate);
    // A value is taken on Enter, on leaving the field or from the arrows, not
    // digit by digit: each is one step of the undo.
    field->setKeyboardTracking(false);
    return field;
}

// The keys of the project's undo and redo (model/ui/undo_actions).
bool isUndoOrRedo(const QKeyEvent& key)
{
    // The standard redo key differs between platforms, so Ctrl+Y and Ctrl+Shift+Z are compared
    // explicitly as well as the platform's own bindings.
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)
        || key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
        || key.keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// The type of a placement, for telling it apart from the type that takes its
// number after an undo: 0 when it has none.
int typeObjectId(const Project& project, int level, const PlacementRef& ref)
{
    // The tables are indexed with ref.index unchecked, so the caller must have made sure that the
    // placement is present: refresh() gets its ref from single(), and shownPlacement() tests
    // placementPresent first.
    if (ref.kind == PlacementKind::Active) {
        const ActiveType* type = activeTypeOf(project, level, project.activePlaced[level][ref.index]);
        return type ? type->objectId : 0;
    }
    const BackgroundType* type = backgroundTypeOf(project, level, project.backgroundPlaced[level][ref.index]);
    return type ? type->objectId : 0;
}

} // namespace

// Creates the fields and rows for both kinds of placement at once; refresh() later just hides and
// shows them. The call of refresh() has to stay last, since it uses form_ and the fields.
PlacementInspector::PlacementInspector(Project& project, LevelEditorPane& pane, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , pane_(pane)
{
    setObjectName(QStringLiteral("inspector"));
    summary = new QLabel(this);
    summary->setWordWrap(true);
    typeLabel = new QLabel(this);
    typeLabel->setWordWrap(true);
    xField = coordinateField(this);
    yField = coordinateField(this);
    movementField = new QComboBox(this);
    // The kind travels as item data because row numbers shift when refresh() removes or reinserts
    // this entry.
    movementField->addItem(QStringLiteral("не выбран"), movement::none);
    movementField->addItem(QStringLiteral("8 направлений"), movement::eightDirections);
    movementField->addItem(QStringLiteral("Платформер"), movement::platformer);
    movementField->addItem(QStringLiteral("Запланированное"), movement::planned);
    movementField->addItem(QStringLiteral("Статический"), movement::staticObject);
    movementField->setToolTip(QStringLiteral("Тип движения — общий для всех объектов этого типа на уровне"));
    keysLabel = new QLabel(this);
    keysLabel->setWordWrap(true);
    obstacleField = new QCheckBox(QStringLiteral("является препятствием"), this);
    obstacleField->setToolTip(QStringLiteral("Отношение к активным объектам — общее для всех объектов этого фона"));
    platformerButton = new QPushButton(QStringLiteral("Прыжок и падение…"), this);
    platformerButton->setToolTip(QStringLiteral("Сила тяжести, скорость ходьбы, сила прыжка, двойной прыжок"));
    platformField = new QCheckBox(QStringLiteral("платформа"), this);
    platformField->setToolTip(QStringLiteral("Для платформеров: сверху на неё встают, снизу и сбоку проходят насквозь"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("Тип:"), typeLabel);
    form_->addRow(QStringLiteral("X:"), xField);
    form_->addRow(QStringLiteral("Y:"), yField);
    form_->addRow(QStringLiteral("Движение:"), movementField);
    form_->addRow(QStringLiteral("Клавиши:"), keysLabel);
    form_->addRow(QStringLiteral("Платформер:"), platformerButton);
    form_->addRow(QStringLiteral("Фон:"), obstacleField);
    form_->addRow(QString(), platformField);
    layout->addLayout(form_);
    layout->addStretch();
    // As wide as the widest it can be, every row shown: a width that followed
    // the selection moved the canvas beside the dock under the pointer.
    setFixedWidth(qMax(layout->sizeHint().width(), fontMetrics().averageCharWidth() * 36));
    for (QSpinBox* field : {xField, yField})
        field->installEventFilter(this);

    // valueChanged fires for setValue() in code too, not just for the user's input, which is why
    // refresh() blocks the signals of both fields. The coordinate that did not change is read from
    // its own field.
    connect(xField, &QSpinBox::valueChanged, this, [this](int x) { movePlacement(x, yField->value()); });
    connect(yField, &QSpinBox::valueChanged, this, [this](int y) { movePlacement(xField->value(), y); });
    // activated, like clicked on the two boxes below, comes from the user's action and not from
    // setCurrentIndex or setChecked, so filling the fields does not start an edit.
    connect(movementField, &QComboBox::activated, this,
            [this](int index) { chooseMovement(movementField->itemData(index).toInt()); });
    connect(obstacleField, &QCheckBox::clicked, this, &PlacementInspector::chooseObstacle);
    connect(platformField, &QCheckBox::clicked, this, &PlacementInspector::choosePlatform);
    connect(platformerButton, &QPushButton::clicked, this, &PlacementInspector::editPlatformerRules);
    connect(&pane_, &LevelEditorPane::selectionChanged, this, &PlacementInspector::refresh);
    refresh();
}

// Gives the selected placement when exactly one is selected and the project still holds it,
// otherwise an empty ref. The selection may outlive a placement, so its size alone is not enough.
PlacementRef PlacementInspector::single() const
{
    const LevelCanvas& canvas = pane_.canvasModel();
    const PlacementSelection& selected = canvas.selected();
    if (selected.size() != 1 || !placementPresent(project_, canvas.level(), selected.items().first()))
        return {};
    return selected.items().first();
}

// Gives the placement the fields were filled from, or an empty ref when it is no longer the same
// one; the handlers then drop the edit. Suppose active placement 3 was shown with type id 7 and
// its number now belongs to a placement with type id 9: the index is present, but the ids differ,
// so the new holder is left alone. The order of the tests matters, as typeObjectId may run only
// after placementPresent.
PlacementRef PlacementInspector::shownPlacement() const
{
    if (shown_.index == 0 || shownLevel_ != pane_.level() || !placementPresent(project_, shownLevel_, shown_)
        || typeObjectId(project_, shownLevel_, shown_) != shownObjectId_)
        return {};
    return shown_;
}

bool PlacementInspector::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride to the focused field before it tries shortcuts, and a text field
    // that accepts it keeps Ctrl+Z for undoing its own typing. The event type is tested first
    // because the cast to QKeyEvent relies on it.
    if (event->type() == QEvent::ShortcutOverride && isUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
        // Left unaccepted, the key goes on to the window's shortcuts.
        event->ignore();
        // Returning true keeps the event from the spin box, which would otherwise accept it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PlacementInspector::refresh()
{
    const int level = pane_.level();
    const PlacementRef ref = single();
    // Noted before the fields are filled and also when nothing is shown, so that shownPlacement()
    // cannot return a placement from an earlier selection.
    shown_ = ref;
    shownLevel_ = level;
    shownObjectId_ = ref.index > 0 ? typeObjectId(project_, level, ref) : 0;
    const int count = pane_.canvasModel().selected().size();
    const bool one = ref.index > 0;
    const bool active = one && ref.kind == PlacementKind::Active;
    const bool background = one && ref.kind == PlacementKind::Background;
    form_->setRowVisible(typeLabel, one);
    form_->setRowVisible(xField, one);
    form_->setRowVisible(yField, one);
    form_->setRowVisible(movementField, active);
    form_->setRowVisible(keysLabel, active);
    form_->setRowVisible(obstacleField, background);
    form_->setRowVisible(platformField, background);
    // Hidden at first in every case; the active branch below shows it again once the kind is known
    // to be platformer.
    form_->setRowVisible(platformerButton, false);
    // The width is fixed; the height grows with wrapped lines, so that none is cut off.
    const auto fitHeight = qScopeGuard([this] {
        // Runs when refresh() is left, by the early return as well as at the end, so it measures
        // the final texts and rows. Wrapped labels need more height at a given width than the
        // plain minimum size tells, hence the larger of the two.
        setMinimumHeight(qMax(layout()->totalMinimumSize().height(), layout()->totalHeightForWidth(width())));
    });
    if (!one) {
        // A count of 1 can get here too, when the selected placement is no longer present; it gets
        // the same hint as an empty selection.
        summary->setText(count > 1 ? QStringLiteral("Выбрано объектов: %1. Их можно сдвинуть стрелками, "
                                                    "скопировать или удалить.")
                                         .arg(count)
                                   : QStringLiteral("Щёлкните объект на уровне, чтобы увидеть его свойства."));
        return;
    }
    // Without the blockers, filling the fields would move the placement. Going from one at (100,
    // 50) to one at (300, 80), setting X to 300 would call movePlacement(300, 50) while Y still
    // holds the old value, shifting the new placement by -30 and recording an undo step.
    const QSignalBlocker blockX(xField);
    const QSignalBlocker blockY(yField);
    const QSignalBlocker blockMovement(movementField);
    const QSignalBlocker blockObstacle(obstacleField);
    const QSignalBlocker blockPlatform(platformField);
    const QPoint corner = placementCorner(project_, level, ref);
    xField->setValue(corner.x());
    yField->setValue(corner.y());
    if (active) {
        const PlacedActive& placed = project_.activePlaced[level][ref.index];
        const ActiveType* type = activeTypeOf(project_, level, placed);
        // A placement may name a type the level does not have; the kind table is then not read,
        // the kind counts as none and the movement field is disabled below.
        const int kind = type ? project_.activeState[level].typeMoveKind[placed.typeIndex] : movement::none;
        summary->setText(QStringLiteral("Активный объект %1").arg(ref.index));
        typeLabel->setText(type ? typeCaption(type->fileName, placed.typeIndex)
                                : QStringLiteral("нет такого типа на уровне"));
        // «не выбран» is a state, not a choice: once the type has a kind it
        // is not offered, since choosing it could only be refused.
        const int unset = movementField->findData(movement::none);
        if (kind == movement::none && unset < 0)
            movementField->insertItem(0, QStringLiteral("не выбран"), movement::none);
        else if (kind != movement::none && unset >= 0)
            movementField->removeItem(unset);
        // Looked up by kind, not by a fixed row: platformer is row 2 while the unset entry is
        // there and row 1 once it is removed.
        movementField->setCurrentIndex(qMax(0, movementField->findData(kind)));
        movementField->setEnabled(type != nullptr);
        keysLabel->setText(keysOf(kind));
        form_->setRowVisible(platformerButton, type != nullptr && kind == movement::platformer);
    } else {
        const PlacedBackground& placed = project_.backgroundPlaced[level][ref.index];
        const BackgroundType* type = backgroundTypeOf(project_, level, placed);
        summary->setText(QStringLiteral("Фоновый объект %1").arg(ref.index));
        typeLabel->setText(type ? typeCaption(type->fileName, placed.typeIndex)
                                : QStringLiteral("нет такого типа на уровне"));
        // Both boxes describe the type, not this placement, so without a type they are unticked
        // and disabled.
        obstacleField->setChecked(type && type->obstacle != 0);
        obstacleField->setEnabled(type != nullptr);
        platformField->setChecked(type && isPlatform(project_, level, placed.typeIndex));
        platformField->setEnabled(type != nullptr);
    }
}

// nudgePlacements takes an offset, so the entered position is turned into the distance from the
// present corner: with the corner at (100, 50), entering X = 120 gives (20, 0). The temporary
// selection holds just the shown placement, which keeps the canvas's own selection out of the
// move.
void PlacementInspector::movePlacement(int x, int y)
{
    const PlacementRef ref = shownPlacement();
    if (ref.index == 0)
        return;
    const int level = pane_.level();
    const QPoint corner = placementCorner(project_, level, ref);
    PlacementSelection moved;
    moved.select(ref);
    runShowingErrors(this, [&] {
        pane_.changePlacements(QStringLiteral("перемещение объекта"),
                               [&] { nudgePlacements(project_, level, moved, x - corner.x(), y - corner.y()); });
    });
}

// The same change as the movement dialog's choice (LevelEditorPane::showActiveProperties).
void PlacementInspector::chooseMovement(int kind)
{
    const PlacementRef ref = shownPlacement();
    if (ref.index == 0 || ref.kind != PlacementKind::Active || kind == movement::none) {
        // The combo box already displays what the user picked, so a refused choice needs refresh()
        // to bring back the stored kind.
        refresh();
        return;
    }
    runShowingErrors(this, [&] {
        pane_.changePlacements(QStringLiteral("свойства объекта"),
                               [&] { pane_.canvasModel().movementDialogClosed(ref.index, kind); });
    });
}

// The same change as «Да» of the background dialog.
void PlacementInspector::chooseObstacle(bool obstacle)
{
    const PlacementRef ref = shownPlacement();
    const int level = pane_.level();
    if (ref.index == 0 || ref.kind != PlacementKind::Background)
        return;
    const PlacedBackground& placed = project_.backgroundPlaced[level][ref.index];
    // The type must be known to exist before the change below indexes backgroundTypes with
    // placed.typeIndex.
    if (!backgroundTypeOf(project_, level, placed))
        return;
    runShowingErrors(this, [&] {
        pane_.changePlacements(QStringLiteral("свойства фона"), [&] {
            // Written to the type, so the choice holds for the other placements of this background
            // on the level too.
            applyObstacleChoice(project_.backgroundTypes[level][placed.typeIndex],
                                obstacle ? ObstacleChoice::Obstacle : ObstacleChoice::NotObstacle);
        });
    });
}

// The same change as the «платформа» box of the background dialog.
void PlacementInspector::choosePlatform(bool platform)
{
    const PlacementRef ref = shownPlacement();
    const int level = pane_.level();
    if (ref.index == 0 || ref.kind != PlacementKind::Background)
        return;
    const PlacedBackground& placed = project_.backgroundPlaced[level][ref.index];
    if (!backgroundTypeOf(project_, level, placed))
        return;
    // Copied as a number, so that the change does not read the placement table again while it
    // runs.
    const int typeIndex = placed.typeIndex;
    runShowingErrors(this, [&] {
        pane_.changePlacements(QStringLiteral("свойства фона"),
                               [&] { applyPlatformMark(project_, level, typeIndex, platform); });
    });
}

// The same dialog as after choosing «Платформер» in the movement dialog.
void PlacementInspector::editPlatformerRules()
{
    const PlacementRef ref = shownPlacement();
    const int level = pane_.level();
    if (ref.index == 0 || ref.kind != PlacementKind::Active)
        return;
    const PlacedActive& placed = project_.activePlaced[level][ref.index];
    const ActiveType* type = activeTypeOf(project_, level, placed);
    if (!type)
        return;
    // Taken before exec(), which runs its own event loop; the change afterwards needs neither
    // placed nor type.
    const int typeIndex = placed.typeIndex;
    PlatformerRulesDialog dialog(platformerRulesOf(project_, level, typeIndex), this,
                                 typeCaption(type->fileName, typeIndex));
    // Cancelling leaves before changePlacements, so it adds no undo step.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PlatformerRules rules = dialog.rules();
    runShowingErrors(this, [&] {
        pane_.changePlacements(QStringLiteral("свойства объекта"),
                               [&] { applyPlatformerRules(project_, level, typeIndex, rules); });
    });
}

} // namespace karvento
