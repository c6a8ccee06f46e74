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

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Контроль игроком"), this);
    GroupBox1->setGeometry(8, 8, 225, 129);
    sbContrKlav = new QPushButton(QStringLiteral("8 направлений"), GroupBox1);
    sbContrKlav->setGeometry(8, 16, 89, 41);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("Контроль телефоном"), this);
    GroupBox2->setGeometry(8, 152, 225, 73);
    sbContrWay = new QPushButton(QStringLiteral("Запланированное"), GroupBox2);
    sbContrWay->setGeometry(8, 16, 89, 41);

    sbContrStatic = new QPushButton(QStringLiteral("Статический"), this);
    sbContrStatic->setGeometry(72, 248, 97, 41);

    BitBtn1 = new QPushButton(QStringLiteral("Отмена"), this);
    BitBtn1->setGeometry(88, 416, 81, 17);

    connect(sbContrKlav, &QPushButton::clicked, this, [this] { choose(movement::eightDirections); });
    connect(sbContrWay, &QPushButton::clicked, this, [this] { choose(movement::planned); });
    connect(sbContrStatic, &QPushButton::clicked, this, [this] { choose(movement::staticObject); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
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

    auto* GroupBox1 = new QGroupBox(QStringLiteral("Отношение к активным объектам"), this);
    GroupBox1->setGeometry(16, 16, 209, 97);
    // The window of old showed no caption for this option; the wording mirrors its neighbour.
    RadioButton3 = new QRadioButton(QStringLiteral("является препятствием"), GroupBox1);
    RadioButton3->setGeometry(16, 40, 177, 17);
    RadioButton2 = new QRadioButton(QStringLiteral("не является припятствием"), GroupBox1);
    RadioButton2->setGeometry(16, 64, 161, 17);
    // Neither option is chosen when the window opens; exclusive auto-radios
    // start unchecked, and a group keeps them exclusive once one is chosen.
    auto* group = new QButtonGroup(this);
    group->addButton(RadioButton3);
    group->addButton(RadioButton2);

    Button1 = new QPushButton(QStringLiteral("Да"), this);
    Button1->setGeometry(88, 120, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] {
        const ObstacleChoice choice = RadioButton3->isChecked() ? ObstacleChoice::Obstacle
            : RadioButton2->isChecked()                          ? ObstacleChoice::NotObstacle
                                                                 : ObstacleChoice::None;
        applyObstacleChoice(type_, choice);
        accept();
    });
}

} // namespace karvento
