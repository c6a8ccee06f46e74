// "Интерфейс игры": the phone screen at the project's size with the game's
// display on it (the lives, the score, the level's time, any of the game's
// variables), each dragged to its place, shown or hidden, the numbers in a
// colour of the user's choosing.
#pragma once

#include "model/game_variables.h"
#include "model/interface_layout.h"
#include "model/screen_size.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace karvento {

class HudScreenView;

class InterfaceLayoutDialog : public QDialog {
    Q_OBJECT

public:
    // variables: the game's list, from which the variables other than the
    // score may be shown. A shown one the list no longer has is left out.
    InterfaceLayoutDialog(const ScreenSize& screen, const InterfaceLayout& layout,
                          const GameVariables& variables = defaultGameVariables(), QWidget* parent = nullptr);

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
    // The shown variable i of layout().variables: its place and its buttons.
    QRect variableRect(int i) const;
    QPushButton* variableColourButton(int i) const;
    QPushButton* removeVariableButton(int i) const;
    // The variables not shown yet, and the button that shows the chosen one.
    QComboBox* variableChoice() const { return variableChoice_; }
    QPushButton* showVariableButton() const { return showVariable_; }

    // Asks for a colour starting from the current one; an invalid colour
    // keeps it. Tests replace it.
    void setColourChooser(std::function<QColor(QWidget*, const QColor&)> chooser) { chooseColour_ = std::move(chooser); }

private:
    friend class HudScreenView;
    void moveTo(HudElement element, QPoint topLeft);
    void moveVariableTo(int i, QPoint topLeft);
    void showLayout();
    // The rows of the shown variables and the choice of the others, made
    // again when a variable is shown or removed.
    void makeVariableRows();
    void chooseColour(QRgb& colour);

    struct VariableRow {
        QLabel* name;
        QWidget* buttons; // holds colour and remove
        QPushButton* colour;
        QPushButton* remove;
    };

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
    GameVariables variables_;
    QGridLayout* controls_;
    std::vector<VariableRow> variableRows_;
    QComboBox* variableChoice_;
    QPushButton* showVariable_;
    std::function<QColor(QWidget*, const QColor&)> chooseColour_;
};

} // namespace karvento
