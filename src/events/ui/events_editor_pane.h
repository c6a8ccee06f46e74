// EventsEditorPane: the event sheet of the current level. Rows pair a
// condition (chosen in NewEventDialog) with actions chosen from column menus;
// the menus of a row's condition cell and of a filled action cell change them
// in place, and the panel under the sheet reads the selected row in words.
// Every change goes onto the project's undo stack.
#pragma once

#include "events/event_sheet.h"
#include "events/sheet_search.h"
#include "events/ui/new_event_dialog.h"
#include "model/capacities.h"
#include "model/one_based.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QUndoStack;

namespace karvento {
class ProgramFolder;
class SheetSearchBar;
class SheetSurface;
struct ActionEntry;
struct ActionParams;

class EventsEditorPane : public QWidget {
    Q_OBJECT
public:
    EventsEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent = nullptr);
    ~EventsEditorPane() override;

    // Set up once when the main window is created.
    void start();
    // After another project came in: forgets the selected row and cell.
    void clear();
    // The level whose sheet is shown, chosen in the script editor.
    void setLevel(int level);
    int level() const { return sheet_.level(); }
    // Refresh the header pictures for the current level and redraw.
    void reload();
    // Redraw the sheet of the current level: the surface, and the row slots
    // and the reading under the sheet rebuilt from the rows.
    void redrawSheet();
    // Scroll the slot of the level's last row into view.
    void scrollToLastRow();
    // "новая строка": a row with a condition chosen in the catalogue.
    void addRow();

    // The project's undo stack; without one, changes are not undoable.
    void setUndoStack(QUndoStack* stack) { undo_ = stack; }
    // The row the panel under the sheet reads (0: none) and selecting one.
    int selectedRow() const { return selectedRow_; }
    void selectRow(int row);
    QListWidget* rowReading() const { return reading_; }

    // The commands of the cell menus on a row of the current level.
    void changeCondition(int row);       // "изменить условие"
    void deleteRow(int row);             // "удалить строку"
    void moveRow(int row, int by);       // "вверх", "вниз"
    void copyRow(int row);               // "копировать строку"
    void editAction(int row, int column);   // "изменить"
    void replaceAction(int row, int column); // "заменить другим действием"
    void deleteAction(int row, int column); // "удалить действие"
    // The menu of a filled action cell.
    QMenu* actionCellMenu() const { return actionCellMenu_; }

    EventSheet& sheet() { return sheet_; }
    SheetSurface* surface() const { return surface_; }
    QPushButton* allEventsButton() const { return allEvents_; }
    QMenu* rowMenu() const { return rowMenu_; }
    QMenu* columnMenuWidget(ColumnMenu menu) const;
    QPushButton* rowButton(int row) const { return rowButtons_[row]; }
    QLabel* rowLabel(int row) const { return rowLabels_[row]; }
    QLabel* headerCell(int column) const { return headerCells_[column]; }
    // Ctrl+F: the search over the sheet, its bar, and stepping through its
    // matches (F3, Shift+F3); the current match's row is selected.
    SheetSearchBar* searchBar() const { return searchBar_; }
    const SheetSearch& search() const { return search_; }
    void openSearch();
    void findNext();
    void findPrevious();
    const QString& columnPicture(int column) const { return columnPictures_[column]; }

signals:
    // An undo or redo changed level's sheet: the shell shows it.
    void undoShowsLevel(int level);

private:
    void buildMenus();
    void onSurfacePressed(const QPoint& globalPos);
    void onAction(const ActionEntry& entry);
    // The sound or tone of a sound column entry, asked in its dialog (starting
    // from params.sound); false when the user cancelled. Other entries: true.
    bool askSound(const ActionEntry& entry, ActionParams& params);
    // The entry's dialog, starting from params (a new action's are empty,
    // "изменить" gives the cell's); false when it was cancelled.
    bool askActionValues(const ActionEntry& entry, ActionParams& params);
    void popupRowMenu(const QPoint& globalPos);
    void loadHeaderPictures();
    void showRowReading();
    void onReadingActivated(QListWidgetItem* item);
    // Paints the search's matches and shows the current one (its row
    // selected, in view).
    void showSearch(bool goToCurrent);
    // Runs change on the current level's sheet as one undoable step named
    // text; an error goes to the error box. Returns whether it finished.
    template <typename Change> bool record(const QString& text, Change&& change);

    Project& project_;
    // Held apart so that this header needs no file plumbing.
    std::unique_ptr<const ProgramFolder> folder_;
    EventSheet sheet_;
    // Kept for the catalogue windows between new rows.
    CataloguePointer cataloguePointer_;
    bool setUp_ = false;
    QImage mark_;
    OneBased<QString, capacity::actionColumns> columnPictures_;

    QScrollArea* scroll_ = nullptr;
    QWidget* panel_ = nullptr;
    SheetSurface* surface_ = nullptr;
    QPushButton* allEvents_ = nullptr;
    OneBased<QLabel*, capacity::actionColumns> headerCells_;
    OneBased<QPushButton*, capacity::eventRowsShown> rowButtons_;
    OneBased<QLabel*, capacity::eventRowsShown> rowLabels_;
    QMenu* rowMenu_ = nullptr;
    std::map<ColumnMenu, QMenu*> columnMenus_;
    QMenu* actionCellMenu_ = nullptr;
    QListWidget* reading_ = nullptr;
    QLabel* readingCaption_ = nullptr;
    SheetSearchBar* searchBar_ = nullptr;
    SheetSearch search_;

    QUndoStack* undo_ = nullptr;
    int selectedRow_ = 0;
    int selectedLevel_ = 0; // the level the selected row belongs to
    // The cell whose menu is open: the menus' commands act on it.
    SheetCell menuCell_;
    // A column menu opened by "заменить другим действием" replaces the cell's action.
    bool replacing_ = false;
};

} // namespace karvento
