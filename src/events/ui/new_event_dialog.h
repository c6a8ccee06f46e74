// NewEventDialog, "Новое событие": the condition catalogue. Right-clicking a
// category or object picture opens its menu; the chosen entry asks for its
// parameters, and the condition goes straight into the sheet's new row.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QMenu;

namespace karvento {

class EventSheet;
class ProgramFolder;
struct ConditionEntry;
struct ConditionParams;

class NewEventDialog : public QDialog {
    Q_OBJECT
public:
    NewEventDialog(EventSheet& sheet, const ProgramFolder& folder, QWidget* parent = nullptr);

    // The display text of the stored condition; empty when nothing was chosen.
    const QString& displayText() const { return displayText_; }
    // Menu of picture k: 1..7 the categories, 8..12 the objects (one menu).
    QMenu* pictureMenu(int k) const;
    QLabel* picture(int k) const { return pictures_[static_cast<size_t>(k - 1)]; }
    QWidget* panel() const { return panel_; }

    // Runs one entry: its dialog, then the store. A dialog closed without
    // confirming closes the catalogue with no choice.
    void choose(const ConditionEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool askParameters(const ConditionEntry& entry, ConditionParams& params);

    EventSheet& sheet_;
    QWidget* panel_ = nullptr;
    std::array<QLabel*, 12> pictures_{};
    std::array<QMenu*, 8> menus_{};
    int menuPicture_ = 0; // the picture whose menu was opened last
    QString displayText_;
};

} // namespace karvento
