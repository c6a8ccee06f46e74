/*
 * Builds the dialogs that set how a type of placed object behaves, plus the texts they show. Each
 * constructor creates its widgets, fills them from the values passed in and lets titleNaming name
 * and widen the window. The results leave by different roads: MovementTypeDialog stores the chosen
 * kind, PlatformerRulesDialog is read through rules(), and BackgroundPropertiesDialog writes the
 * obstacle choice into the type itself and leaves the platform mark to its caller. rules() and
 * platform() read the widgets however the dialog was closed, so a caller has to check the result
 * of exec() first.
 */
#include "levels/ui/behaviour_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

namespace {

// A kind outside the four cases gives an empty string, which MovementTypeDialog shows as "not
// chosen yet". A new kind needs a case here, or its button would have no text.
QString movementName(int kind)
{
    switch (kind) {
    case movement::eightDirections:
        return QStringLiteral("8 направлений");
    case movement::planned:
        return QStringLiteral("Запланированное");
    case movement::staticObject:
        return QStringLiteral("Статический");
    case movement::platformer:
        return QStringLiteral("Платформер");
    default:
        return QString();
    }
}

// A kind button sized by its text, tall enough to be an easy target.
QPushButton* kindButton(int kind, QWidget* parent)
{
    auto* button = new QPushButton(movementName(kind), parent);
    // Checkable, so that the button group can show the present kind as pressed.
    button->setCheckable(true);
    button->setMinimumHeight(41);
    return button;
}

// Room for the title bar's icon and buttons beside the title's text.
constexpr int titleBarExtras = 140;

// Under overlapping maps the pointer alone does not say which one a dialog
// is for: the title does. Content is made wide enough to show the title
// whole, the bare caption too: these dialogs are narrower than their titles.
void titleNaming(QDialog& dialog, QWidget& content, const QString& caption, const QString& objectName)
{
    // The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside the caption
    // or the object name is left as it is. A caption "Платформер" with the name "a (тип 2)" gives
    // "Платформер — a (тип 2)".
    const QString title = objectName.isEmpty() ? caption : QStringLiteral("%1 — %2").arg(caption, objectName);
    dialog.setWindowTitle(title);
    // Measured in bold, usually the wider face, so that the room also suffices where the title bar
    // is drawn in bold.
    QFont bold = dialog.font();
    bold.setBold(true);
    // The minimum goes to a widget inside the layout, not to the dialog: SetFixedSize keeps each
    // dialog at its layout's size hint, and a wider child raises that hint. A title 260 pixels
    // wide asks for 260 + 140 = 400.
    content.setMinimumWidth(QFontMetrics(bold).horizontalAdvance(title) + titleBarExtras);
}

} // namespace

QString typeCaption(const QString& fileName, int typeIndex)
{
    return QStringLiteral("%1 (тип %2)").arg(fileName).arg(typeIndex);
}

// The kind buttons have different parents, two group boxes and the dialog itself, so it is the
// button group and not the parent that makes them exclude one another. An empty objectName leaves
// the bare caption as the title.
MovementTypeDialog::MovementTypeDialog(int currentKind, QWidget* parent, const QString& objectName)
    : QDialog(parent)
{

    const QString current = movementName(currentKind);
    currentLabel = new QLabel(current.isEmpty() ? QStringLiteral("Тип движения ещё не выбран.")
                                                : QStringLiteral("Сейчас: «%1».").arg(current),
                              this);

    auto* playerControl = new QGroupBox(QStringLiteral("Контроль игроком"), this);
    eightDirectionsButton = kindButton(movement::eightDirections, playerControl);
    platformerButton = kindButton(movement::platformer, playerControl);
    platformerButton->setToolTip(QStringLiteral("Ходит, прыгает и падает; препятствия — земля, стены и потолки"));
    auto* playerLayout = new QVBoxLayout(playerControl);
    playerLayout->addWidget(eightDirectionsButton);
    playerLayout->addWidget(platformerButton);

    auto* phoneControl = new QGroupBox(QStringLiteral("Контроль телефоном"), this);
    plannedButton = kindButton(movement::planned, phoneControl);
    auto* phoneLayout = new QVBoxLayout(phoneControl);
    phoneLayout->addWidget(plannedButton);

    staticButton = kindButton(movement::staticObject, this);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);

    // Exclusive, so that the present kind stays pressed until another is chosen.
    auto* kinds = new QButtonGroup(this);
    // The ids in the group are the movement kinds themselves, which lets button(currentKind) find
    // the present one. For a kind without a button it returns null and no button starts pressed.
    kinds->addButton(eightDirectionsButton, movement::eightDirections);
    kinds->addButton(platformerButton, movement::platformer);
    kinds->addButton(plannedButton, movement::planned);
    kinds->addButton(staticButton, movement::staticObject);
    if (QAbstractButton* present = kinds->button(currentKind))
        present->setChecked(true);

    auto* cancelRow = new QHBoxLayout;
    cancelRow->addStretch();
    cancelRow->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(currentLabel);
    layout->addWidget(playerControl);
    layout->addWidget(phoneControl);
    layout->addWidget(staticButton);
    layout->addSpacing(8);
    layout->addLayout(cancelRow);
    // Ties the window to the layout's size hint, so the user cannot resize it and it follows its
    // content.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    titleNaming(*this, *currentLabel, QStringLiteral("Выбор типа движения"), objectName);

    // clicked, not toggled: a click on the kind already pressed changes no check state, yet it
    // must still choose that kind and close. The setChecked call above emits no clicked, so
    // opening the dialog chooses nothing.
    connect(eightDirectionsButton, &QPushButton::clicked, this, [this] { choose(movement::eightDirections); });
    connect(platformerButton, &QPushButton::clicked, this, [this] { choose(movement::platformer); });
    connect(plannedButton, &QPushButton::clicked, this, [this] { choose(movement::planned); });
    connect(staticButton, &QPushButton::clicked, this, [this] { choose(movement::staticObject); });
    // Rejecting passes by choose(), so chosenKind() stays movement::none.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The kind is stored before accept() ends the dialog, so it is there for the caller as soon as
// exec() returns.
void MovementTypeDialog::choose(int kind)
{
    chosenKind_ = kind;
    accept();
}

// Keeps a reference to type and writes to it later, so the type must outlive the dialog and stay
// in its place while it is open. The platform mark comes as a plain value and is never written
// back from here. Any non-zero obstacle value preselects the obstacle option.
BackgroundPropertiesDialog::BackgroundPropertiesDialog(BackgroundType& type, QWidget* parent,
                                                       const QString& objectName, bool platform)
    : QDialog(parent)
    , type_(type)
{

    auto* relation = new QGroupBox(QStringLiteral("Отношение к активным объектам"), this);
    obstacleOption = new QRadioButton(QStringLiteral("является препятствием"), relation);
    notObstacleOption = new QRadioButton(QStringLiteral("не является препятствием"), relation);
    auto* group = new QButtonGroup(this);
    group->addButton(obstacleOption);
    group->addButton(notObstacleOption);
    (type.obstacle != 0 ? obstacleOption : notObstacleOption)->setChecked(true);
    auto* options = new QVBoxLayout(relation);
    options->addWidget(obstacleOption);
    options->addWidget(notObstacleOption);
    // The box stands beside the radio buttons but outside their group, so it can be ticked with
    // either option.
    platformOption = new QCheckBox(QStringLiteral("платформа"), relation);
    platformOption->setToolTip(QStringLiteral("Для платформеров: сверху на неё встают, снизу и сбоку проходят насквозь"));
    platformOption->setChecked(platform);
    options->addWidget(platformOption);

    yesButton = new QPushButton(QStringLiteral("Да"), this);
    // Enter accepts the dialog with the options as they stand.
    yesButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(relation);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    titleNaming(*this, *relation, QStringLiteral("Настройка фонового объекта"), objectName);

    // The one place where the type is changed; closing the window in another way leaves its
    // obstacle setting untouched. The exclusive group starts with one option checked, so clicks
    // alone do not lead to ObstacleChoice::None. The platform box is not applied here: the caller
    // fetches it through platform().
    connect(yesButton, &QPushButton::clicked, this, [this] {
        const ObstacleChoice choice = obstacleOption->isChecked() ? ObstacleChoice::Obstacle
            : notObstacleOption->isChecked()                        ? ObstacleChoice::NotObstacle
                                                                    : ObstacleChoice::None;
        applyObstacleChoice(type_, choice);
        accept();
    });
}

// Reads the box as it is now, also after the window was closed without "Да", so the value counts
// only when exec() returned Accepted.
bool BackgroundPropertiesDialog::platform() const
{
    return platformOption->isChecked();
}

// Starts in lower case and has no full stop because it is put into a longer sentence, as in the
// label of PlatformerRulesDialog.
QString platformerKeys()
{
    return QStringLiteral("4 и 6 (или стрелки) — влево и вправо, 2 (или стрелка вверх) — прыжок");
}

namespace {
// The range has to come before the value: a new QSpinBox runs from 0 to 99 and would cut a value
// of 150 down to 99. A value outside least..most is clamped too, so the field may open with
// another number than the stored rule.
QSpinBox* ruleField(int least, int most, int value, const QString& tip, QWidget* parent)
{
    auto* field = new QSpinBox(parent);
    field->setRange(least, most);
    field->setValue(value);
    field->setToolTip(tip);
    return field;
}
} // namespace

// Copies the rules into the fields and keeps no reference to them, so the caller's rules stay as
// they were until it applies rules() itself.
PlatformerRulesDialog::PlatformerRulesDialog(const PlatformerRules& rules, QWidget* parent, const QString& objectName)
    : QDialog(parent)
{
    auto* form = new QFormLayout;
    // Gravity counts in tenths of a pixel, unlike the three fields after it, which count whole
    // pixels per frame: a gravity of 5 adds half a pixel to the falling speed in each frame.
    gravityField = ruleField(platformerLimits::gravityLeast, platformerLimits::gravityMost, rules.gravity,
                             QStringLiteral("На сколько десятых пикселя за кадр растёт скорость падения в каждом кадре (10 — на пиксель)"),
                             this);
    maxFallField = ruleField(platformerLimits::fallLeast, platformerLimits::fallMost, rules.maxFall,
                             QStringLiteral("Быстрее этого, в пикселях за кадр, объект не падает"), this);
    // Walking and jumping may go down to 0, while gravity and falling speed have lower limits of
    // their own. With 50 ms frames there are 20 a second, so a walking speed of 4 makes 80 pixels
    // a second.
    walkField = ruleField(0, platformerLimits::walkMost, rules.walkSpeed,
                          QStringLiteral("Пикселей за кадр (кадр — 50 мс)"), this);
    jumpField = ruleField(0, platformerLimits::jumpMost, rules.jumpStrength,
                          QStringLiteral("Скорость в начале прыжка, пикселей за кадр: при силе тяжести 10 прыжок силы 8 "
                                         "поднимает на 8+7+…+1 = 36 пикселей"),
                          this);
    doubleJumpField = new QCheckBox(QStringLiteral("двойной прыжок (ещё раз в воздухе)"), this);
    doubleJumpField->setChecked(rules.doubleJump);
    form->addRow(QStringLiteral("Сила тяжести:"), gravityField);
    form->addRow(QStringLiteral("Наибольшая скорость падения:"), maxFallField);
    form->addRow(QStringLiteral("Скорость ходьбы:"), walkField);
    form->addRow(QStringLiteral("Сила прыжка:"), jumpField);
    form->addRow(QString(), doubleJumpField);
    auto* keys = new QLabel(QStringLiteral("Клавиши: %1.").arg(platformerKeys()), this);
    // Wrapped, so that the long line of keys does not dictate the dialog's width; titleNaming
    // below gives this label its minimum instead.
    keys->setWordWrap(true);
    form->addRow(keys);

    yesButton = new QPushButton(QStringLiteral("Да"), this);
    yesButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    titleNaming(*this, *keys, QStringLiteral("Платформер"), objectName);
    connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds a new set of rules from the fields, whose spin boxes hold the numbers within their
// limits. A rule added to PlatformerRules needs a field in the constructor and a line here, or it
// would come back with its default.
PlatformerRules PlatformerRulesDialog::rules() const
{
    PlatformerRules r;
    r.gravity = gravityField->value();
    r.maxFall = maxFallField->value();
    r.walkSpeed = walkField->value();
    r.jumpStrength = jumpField->value();
    r.doubleJump = doubleJumpField->isChecked();
    return r;
}

} // namespace karvento
