#include "levels/ui/behaviour_dialogs.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace karvento {

MovementTypeDialog::MovementTypeDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Выбор типа движения"));
    setFixedSize(249, 479);

    auto* playerControl = new QGroupBox(QStringLiteral("Контроль игроком"), this);
    playerControl->setGeometry(8, 8, 225, 129);
    eightDirectionsButton = new QPushButton(QStringLiteral("8 направлений"), playerControl);
    eightDirectionsButton->setGeometry(8, 16, 89, 41);

    auto* phoneControl = new QGroupBox(QStringLiteral("Контроль телефоном"), this);
    phoneControl->setGeometry(8, 152, 225, 73);
    plannedButton = new QPushButton(QStringLiteral("Запланированное"), phoneControl);
    plannedButton->setGeometry(8, 16, 89, 41);

    staticButton = new QPushButton(QStringLiteral("Статический"), this);
    staticButton->setGeometry(72, 248, 97, 41);

    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setGeometry(88, 416, 81, 17);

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
    setFixedSize(244, 210);

    auto* relation = new QGroupBox(QStringLiteral("Отношение к активным объектам"), this);
    relation->setGeometry(16, 16, 209, 97);
    // The window of old showed no caption for this option; the wording mirrors its neighbour.
    obstacleOption = new QRadioButton(QStringLiteral("является препятствием"), relation);
    obstacleOption->setGeometry(16, 40, 177, 17);
    notObstacleOption = new QRadioButton(QStringLiteral("не является припятствием"), relation);
    notObstacleOption->setGeometry(16, 64, 161, 17);
    // Neither option is chosen when the window opens; exclusive auto-radios
    // start unchecked, and a group keeps them exclusive once one is chosen.
    auto* group = new QButtonGroup(this);
    group->addButton(obstacleOption);
    group->addButton(notObstacleOption);

    yesButton = new QPushButton(QStringLiteral("Да"), this);
    yesButton->setGeometry(88, 120, 75, 25);
    connect(yesButton, &QPushButton::clicked, this, [this] {
        const ObstacleChoice choice = obstacleOption->isChecked() ? ObstacleChoice::Obstacle
            : notObstacleOption->isChecked()                        ? ObstacleChoice::NotObstacle
                                                                    : ObstacleChoice::None;
        applyObstacleChoice(type_, choice);
        accept();
    });
}

} // namespace karvento
