/*
 * Edits the game-wide properties in widgets and fields of the dialog's own, so the project's
 * settings stay as they are until the caller asks for the result. The caller fills the dialog with
 * setGameProperties, runs it, and after acceptance reads it back with applyGameProperties; the
 * screen size is read separately, through chosenWidth and chosenHeight. The size and layout
 * dialogs opened from here change width_, height_ and layout_ only when they are accepted. The
 * "Да" button goes through confirm, which tries the values on a temporary ProjectSettings and
 * keeps the dialog open when they fail.
 */
#include "game_settings/ui/game_properties_dialog.h"

#include "model/rounding.h"

#include "model/errors.h"
#include "model/ui/error_box.h"
#include "formats/project_settings.h"
#include "game_build/phone_build.h"
#include "game_settings/ui/interface_layout_dialog.h"
#include "game_settings/ui/screen_size_dialog.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

GamePropertiesDialog::GamePropertiesDialog(QWidget* parent)
    : QDialog(parent)
{
    // Named as the menu item that opens it.
    setWindowTitle(QStringLiteral("Настройки игры"));
    sizeButton_ = new QPushButton(QStringLiteral("размер: "), this);
    yesButton_ = new QPushButton(QStringLiteral(" Да"), this);
    // Enter in a text field presses this button, so it passes the same check in confirm as a
    // click.
    yesButton_->setDefault(true);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setToolTip(QStringLiteral("Так игра называется в меню телефона и так называются файлы .jar и .jad"));
    vendorEdit_ = new QLineEdit(this);
    vendorEdit_->setPlaceholderText(defaultMidletVendor);
    vendorEdit_->setToolTip(QStringLiteral("Автор или студия: телефон показывает это при установке"));
    versionEdit_ = new QLineEdit(this);
    versionEdit_->setPlaceholderText(QStringLiteral("1.0.0"));
    versionEdit_->setToolTip(QStringLiteral("Версия в виде x.y.z, каждое число от 0 до 99; телефон сравнивает "
                                            "версии при обновлении игры"));
    iconEdit_ = new QLineEdit(this);
    // Read-only stops typing alone; setText and clear still work. The text is therefore a name
    // from the settings, a path from the chooser, or empty.
    iconEdit_->setReadOnly(true);
    iconEdit_->setPlaceholderText(QStringLiteral("нет"));
    iconButton_ = new QPushButton(QStringLiteral("Выбрать..."), this);
    iconButton_->setToolTip(QStringLiteral("Рисунок PNG, который телефон показывает в меню рядом с названием игры"));
    noIconButton_ = new QPushButton(QStringLiteral("Без значка"), this);
    interfaceButton_ = new QPushButton(QStringLiteral("Интерфейс..."), this);
    interfaceButton_->setToolTip(QStringLiteral("Где игра рисует жизни, очки и время уровня"));
    // Needs sizeButton_ to exist, since it rewrites that button's text; it completes the label for
    // a dialog that setGameProperties has not filled yet.
    setChosenSize(defaultScreenSize.width, defaultScreenSize.height);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Название:"), nameEdit_);
    form->addRow(QStringLiteral("&Автор:"), vendorEdit_);
    form->addRow(QStringLiteral("&Версия:"), versionEdit_);
    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(iconEdit_, 1);
    iconRow->addWidget(iconButton_);
    iconRow->addWidget(noIconButton_);
    form->addRow(QStringLiteral("Значок:"), iconRow);
    shellBox_ = new QCheckBox(QStringLiteral("&Меню и заставка"), this);
    shellBox_->setToolTip(QStringLiteral("Заставка с названием игры, меню «Играть», «Рекорд», «Выход», пауза и лучший счёт, "
                                         "который телефон помнит между играми"));
    form->addRow(shellBox_);
    untouchableEdit_ = new QDoubleSpinBox(this);
    // The box counts seconds while the settings keep milliseconds. With one decimal the finest
    // step that can be typed is 100 ms, and the arrows move by 500 ms.
    untouchableEdit_->setRange(0, untouchableMostMs / 1000.0);
    untouchableEdit_->setDecimals(1);
    untouchableEdit_->setSingleStep(0.5);
    untouchableEdit_->setSuffix(QStringLiteral(" с"));
    untouchableEdit_->setToolTip(QStringLiteral("Сколько секунд после потери жизни игрок мигает и не теряет жизней; "
                                                "столкновения с ним срабатывают как всегда. 0 — без неуязвимости."));
    form->addRow(QStringLiteral("&Неуязвимость после удара:"), untouchableEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizeButton_);
    layout->addLayout(form);
    layout->addWidget(interfaceButton_, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yesButton_);
    cancelButton_ = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton_->setToolTip(QStringLiteral("Закрыть, ничего не меняя (Esc)"));
    buttons->addWidget(cancelButton_);
    layout->addLayout(buttons);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The icon button's handler looks up chooseIcon_ at each click, so a chooser given later
    // through setIconChooser takes effect without a new connection.
    chooseIcon_ = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Значок игры"), QString(),
                                            QStringLiteral("Рисунки PNG (*.png)"));
    };
    connect(sizeButton_, &QPushButton::clicked, this, [this] {
        ScreenSizeDialog display({width_, height_}, this);
        // Closing the size dialog without "Да" keeps the size chosen before.
        if (display.exec() == QDialog::Accepted)
            setChosenSize(display.chosenWidth(), display.chosenHeight());
        else
            setChosenSize(width_, height_);
    });
    connect(iconButton_, &QPushButton::clicked, this, [this] {
        // An empty answer means the choice was cancelled and leaves the icon as it was; removing
        // an icon is the work of noIconButton_ alone.
        const QString file = chooseIcon_(this);
        if (!file.isEmpty())
            iconEdit_->setText(file);
    });
    connect(noIconButton_, &QPushButton::clicked, iconEdit_, &QLineEdit::clear);
    connect(interfaceButton_, &QPushButton::clicked, this, [this] {
        // The size is the one chosen in this dialog, accepted or not, so the elements are placed
        // on the screen the game is about to get.
        InterfaceLayoutDialog display({width_, height_}, layout_, variables_, this);
        if (display.exec() == QDialog::Accepted)
            layout_ = display.layout();
    });
    connect(yesButton_, &QPushButton::clicked, this, &GamePropertiesDialog::confirm);
}

// Keeps the two numbers and the button's label in step, so the size should change through here and
// not by writing width_ or height_. For 240 and 320 the label reads «размер: 240 x 320». The
// numbers are not checked here.
void GamePropertiesDialog::setChosenSize(int width, int height)
{
    width_ = width;
    height_ = height;
    sizeButton_->setText(QStringLiteral("размер: %1 x %2").arg(width).arg(height));
}

void GamePropertiesDialog::setGameProperties(const ProjectSettings& settings)
{
    nameEdit_->setText(settings.gameName);
    vendorEdit_->setText(settings.vendor);
    versionEdit_->setText(settings.version);
    iconEdit_->setText(settings.icon);
    shellBox_->setChecked(settings.gameShell);
    // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s, where a division of whole
    // numbers would give 1.
    untouchableEdit_->setValue(settings.untouchableMs / 1000.0);
    const ScreenSize screen = screenSizeOrDefault(settings.screen.width, settings.screen.height);
    setChosenSize(screen.width, screen.height);
    layout_ = settings.layout;
    variables_ = settings.variables;
}

// Overwrites only the fields assigned below, so the caller should pass a copy of the current
// settings: the screen and the variables come out as they went in.
void GamePropertiesDialog::applyGameProperties(ProjectSettings& settings) const
{
    settings.gameName = nameEdit_->text().trimmed();
    settings.vendor = vendorEdit_->text().trimmed();
    settings.version = versionEdit_->text().trimmed();
    settings.icon = iconEdit_->text();
    settings.gameShell = shellBox_->isChecked();
    // The cast truncates, hence the rounding before it: a product that fell a hair short of 2300
    // would otherwise be stored as 2299.
    settings.untouchableMs = static_cast<int>(roundHalfEven(untouchableEdit_->value() * 1000.0));
    settings.layout = layout_;
}

// Checks a temporary ProjectSettings, so a failed check leaves nothing to take back. midletSuite
// and checkMidletSuite report an unsuitable value by throwing KarventoError; the dialog then stays
// open with the typed text intact.
bool GamePropertiesDialog::confirm()
{
    ProjectSettings settings;
    applyGameProperties(settings);
    // A newly chosen icon is a path until the window copies it; its bare name is what the phone sees.
    settings.icon = settings.icon.isEmpty() ? QString() : QFileInfo(settings.icon).fileName();
    try {
        checkMidletSuite(midletSuite(settings));
    } catch (const KarventoError& error) {
        showError(this, error);
        return false;
    }
    // Ends exec with Accepted, the result the caller waits for before it reads the fields.
    accept();
    return true;
}

} // namespace karvento
