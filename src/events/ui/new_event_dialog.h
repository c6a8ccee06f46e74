// NewEventDialog, "Новое событие": the condition catalogue. Clicking a
// category or object picture (either button) opens its menu; the chosen entry asks for its
// parameters, and the built condition is handed back for the sheet's new row.
#pragma once

#include "events/event_sheet.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <array>
#include <optional>

class QLabel;
class QMenu;

namespace karvento {

class ProgramFolder;
struct ConditionEntry;
struct ConditionParams;

// Layout of the catalogue's picture panel (panel coordinates). The pictures
// are numbered like the sheet's columns (sheet_geometry.h): 1..7 the
// categories in the upper row, 8..12 objects 1..5 in the lower row.
QRect categoryPicture(int k);    // k = 1..7
QRect objectPicture(int object); // object = 1..5
// The object (1..5) whose picture lies within 5 pixels of the last pointer
// position over the panel, the later one winning; previous when none does.
int objectUnderPointer(QPoint last, int previous);

// What the catalogue window remembers from one new row to the next: the last
// pointer position over the panel's own background and the object it meant.
struct CataloguePointer {
    QPoint last{-1000, -1000};
    int object = 0;
};

class NewEventDialog : public QDialog {
    Q_OBJECT
public:
    // The pictures show the categories and the first five active types of
    // level; pointer is what the last catalogue window remembered.
    NewEventDialog(const Project& project, int level, const ProgramFolder& folder, const CataloguePointer& pointer,
                   QWidget* parent = nullptr);

    // The condition chosen, built with its parameters; empty when the window
    // closed without one.
    const std::optional<BuiltCondition>& chosen() const { return chosen_; }
    // What the next catalogue window starts from.
    const CataloguePointer& pointer() const { return pointer_; }
    // Menu of picture k: 1..7 the categories, 8..12 the objects (one menu).
    QMenu* pictureMenu(int k) const;
    QLabel* picture(int k) const { return pictures_[static_cast<size_t>(k - 1)]; }
    QWidget* panel() const { return panel_; }

    // Runs one entry: its dialog, then the build. A dialog closed without
    // confirming closes the catalogue with no choice.
    void choose(const ConditionEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openPictureMenu(int k, const QPoint& globalPos);
    bool askParameters(const ConditionEntry& entry, ConditionParams& params);

    const Project& project_;
    int level_ = 1;
    QWidget* panel_ = nullptr;
    std::array<QLabel*, 12> pictures_{};
    std::array<QMenu*, 8> menus_{};
    int menuPicture_ = 0; // the picture whose menu was opened last
    CataloguePointer pointer_;
    std::optional<BuiltCondition> chosen_;
};

} // namespace karvento
