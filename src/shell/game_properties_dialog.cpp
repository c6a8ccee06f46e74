/*
 * Shows the chosen screen size on a button that opens the size dialog, and closes with acceptance
 * on "Да". The size passes through setChosenSize, which keeps the fields and the button's text in
 * step; the caller reads it back after exec().
 */
#include "shell/game_properties_dialog.h"

#include "shell/screen_size_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

GamePropertiesDialog::GamePropertiesDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Свойства игры"));
    sizeButton_ = new QPushButton(QStringLiteral("размер: "), this);
    yesButton_ = new QPushButton(QStringLiteral(" Да"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sizeButton_);
    layout->addWidget(yesButton_);

    connect(sizeButton_, &QPushButton::clicked, this, [this] {
        ScreenSizeDialog display(this);
        // Closing the size dialog without "Да" keeps the size chosen before.
        if (display.exec() == QDialog::Accepted)
            setChosenSize(display.chosenWidth(), display.chosenHeight());
        else
            setChosenSize(width_, height_);
    });
    connect(yesButton_, &QPushButton::clicked, this, &QDialog::accept);
}

// The fields start at 0, which MainWindow::gameProperties takes as nothing chosen, keeping the
// project's size.
void GamePropertiesDialog::setChosenSize(int width, int height)
{
    width_ = width;
    height_ = height;
    sizeButton_->setText(QStringLiteral("размер: %1 x %2").arg(width).arg(height));
}

} // namespace karvento
