// "Интерфейс игры": the phone screen at the project's size with the game's
// display on it (the lives, the score, the level's time), each dragged to its
// place, shown or hidden, the numbers in a colour of the user's choosing.
#pragma once

#include "model/interface_layout.h"
#include "model/screen_size.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QCheckBox;
class QPushButton;

namespace karvento {

class HudScreenView;

class InterfaceLayoutDialog : public QDialog {
    Q_OBJECT

public:
    InterfaceLayoutDialog(const ScreenSize& screen, const InterfaceLayout& layout, QWidget* parent = nullptr);

    const InterfaceLayout& layout() const { return layout_; }

    // The element's place and size on the phone screen, in its pixels.
    QRect elementRect(HudElement element) const;
    QWidget* screenView() const;
    // Screen pixels per phone pixel in the view.
    int scale() const;
    QCheckBox* shownBox(HudElement element) const;
    QCheckBox* livesPlacedBox() const { return livesPlaced_; }
    QPushButton* colourButton(HudElement element) const;
    QPushButton* defaultsButton() const { return defaults_; }

    // Asks for a colour starting from the current one; an invalid colour
    // keeps it. Tests replace it.
    void setColourChooser(std::function<QColor(QWidget*, const QColor&)> chooser) { chooseColour_ = std::move(chooser); }

private:
    friend class HudScreenView;
    void moveTo(HudElement element, QPoint topLeft);
    void showLayout();

    ScreenSize screen_;
    InterfaceLayout layout_;
    HudScreenView* view_;
    QCheckBox* livesShown_;
    QCheckBox* livesPlaced_;
    QCheckBox* scoreShown_;
    QCheckBox* timeShown_;
    QPushButton* scoreColour_;
    QPushButton* timeColour_;
    QPushButton* defaults_;
    std::function<QColor(QWidget*, const QColor&)> chooseColour_;
};

} // namespace karvento
