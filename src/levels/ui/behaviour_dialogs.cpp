#include "levels/ui/behaviour_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace karvento {

namespace {

QString movementName(int kind)
{
    switch (kind) {
    case movement::eightDirections:
        return QStringLiteral("8 направлений");
    case movement::planned:
        return QStringLiteral("Запланированное");
    case movement::staticObject:
        return QStringLiteral("Статический");
    default:
        return QString();
    }
}

// A kind button sized by its text, tall enough to be an easy target.
QPushButton* kindButton(int kind, QWidget* parent)
{
    auto* button = new QPushButton(movementName(kind), parent);
    button->setCheckable(true);
    button->setMinimumHeight(41);
    return button;
}

} // namespace

MovementTypeDialog::MovementTypeDialog(int currentKind, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Выбор типа движения"));

    const QString current = movementName(currentKind);
    currentLabel = new QLabel(current.isEmpty() ? QStringLiteral("Тип движения ещё не выбран.")
                                                : QStringLiteral("Сейчас: «%1».").arg(current),
                              this);

    auto* playerControl = new QGroupBox(QStringLiteral("Контроль игроком"), this);
    eightDirectionsButton = kindButton(movement::eightDirections, playerControl);
    auto* playerLayout = new QVBoxLayout(playerControl);
    playerLayout->addWidget(eightDirectionsButton);

    auto* phoneControl = new QGroupBox(QStringLiteral("Контроль телефоном"), this);
    plannedButton = kindButton(movement::planned, phoneControl);
    auto* phoneLayout = new QVBoxLayout(phoneControl);
    phoneLayout->addWidget(plannedButton);

    staticButton = kindButton(movement::staticObject, this);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);

    // Exclusive, so that the present kind stays pressed until another is chosen.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(eightDirectionsButton, movement::eightDirections);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(eightDirectionsButton, &QPushButton::clicked, this, [this] { choose(movement::eightDirections); });
    connect(plannedButton, &QPushButton::clicked, this, [this] { choose(movement::planned); });
    connect(staticButton, &QPushButton::clicked, this, [this] { choose(movement::staticObject); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void MovementTypeDialog::choose(int kind)
{
    chosenKind_ = kind;
    accept();
}

BackgroundPropertiesDialog::BackgroundPropertiesDialog(BackgroundType& type, QWidget* parent)
    : QDialog(parent)
    , type_(type)
{
    setWindowTitle(QStringLiteral("Настройка фонового объекта"));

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

    yesButton = new QPushButton(QStringLiteral("Да"), this);
    yesButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(relation);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(yesButton, &QPushButton::clicked, this, [this] {
        const ObstacleChoice choice = obstacleOption->isChecked() ? ObstacleChoice::Obstacle
            : notObstacleOption->isChecked()                        ? ObstacleChoice::NotObstacle
                                                                    : ObstacleChoice::None;
        applyObstacleChoice(type_, choice);
        accept();
    });
}

} // namespace karvento
