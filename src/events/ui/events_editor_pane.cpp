/*
 * Runs the event editor's pane: the drawn sheet with its row buttons and header pictures, the
 * menus, the search and the panel that reads a row in words. Changes to the sheet go through
 * record, which makes them undoable, shows errors and redraws. redrawSheet derives the whole view
 * from the project again, so an edit, an undo and a new selection all end there. A press on the
 * sheet leaves its cell in menuCell_ and the menu commands pick it up later; replacing_ tells
 * onAction whether the chosen entry replaces an action or adds one.
 */
#include "events/ui/events_editor_pane.h"

#include "events/action_catalogue.h"
#include "events/object_words.h"
#include "events/sheet_geometry.h"
#include "events/ui/catalogue_menu.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/message_dialog.h"
#include "events/ui/object_type_picker.h"
#include "events/ui/variable_dialogs.h"
#include "events/ui/new_event_dialog.h"
#include "events/ui/sheet_search_bar.h"
#include "events/ui/sound_dialogs.h"
#include "events/ui/sheet_surface.h"
#include "events/sheet_text.h"
#include "events/sheet_undo.h"
#include "files/program_folder.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/ui/verb_dialogs.h"
#include "model/errors.h"
#include "model/ui/error_box.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QLineEdit>
#include <QVBoxLayout>

namespace karvento {

namespace {

QFont sheetFont()
{
    QFont font(QStringLiteral("Tahoma"));
    // Pixels, not points: the cells are laid out in pixels, so the text must not grow with the
    // screen's resolution.
    font.setPixelSize(11);
    return font;
}

// Buttons draw with ButtonText and labels with WindowText; setting both lets one function serve
// either.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

// Presses with any mouse button on the "Все события" button open the row menu.
class AnyButtonFilter : public QObject {
public:
    AnyButtonFilter(QObject* parent, std::function<void(const QPoint&)> onPress)
        : QObject(parent), onPress_(std::move(onPress)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        onPress_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // The press is swallowed, so the button itself does not react to it.
        return true;
    }

private:
    std::function<void(const QPoint&)> onPress_;
};

} // namespace

EventsEditorPane::~EventsEditorPane() = default;

// Builds what does not depend on a level's pictures. The header cells and the row widgets come
// from start(); until then redrawSheet stops after the search and the reading panel.
EventsEditorPane::EventsEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , folder_(std::make_unique<const ProgramFolder>(folder))
    , sheet_(project)
{
    setObjectName(QStringLiteral("eventsEditor"));
    setFont(sheetFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    searchBar_ = new SheetSearchBar(this);
    searchBar_->hide();
    layout->addWidget(searchBar_);
    scroll_ = new QScrollArea(this);
    layout->addWidget(scroll_);

    // Made without a parent because the scroll area takes it over in setWidget below.
    panel_ = new QWidget();
    panel_->setFixedSize(sheet::surfaceWidth, sheet::surfaceHeight);
    // Without this a child widget does not paint its palette's Window colour, and the white would
    // not show.
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    scroll_->setWidget(panel_);

    surface_ = new SheetSurface(sheet_, panel_);
    surface_->move(0, 0);
    // A click on the sheet brings the focus there, so the row keys (Del, Alt+arrows) work.
    surface_->setFocusPolicy(Qt::ClickFocus);
    connect(surface_, &SheetSurface::pressed, this, &EventsEditorPane::onSurfacePressed);

    allEvents_ = new QPushButton(QStringLiteral("Все события"), panel_);
    allEvents_->setObjectName(QStringLiteral("allEvents"));
    allEvents_->setGeometry(0, 0, sheet::conditionAreaWidth, sheet::cellSize);
    // Installing a filter does not hand over ownership, so the filter is made a child of the pane.
    allEvents_->installEventFilter(new AnyButtonFilter(this, [this](const QPoint& p) { popupRowMenu(p); }));

    // The selected row in words, under the sheet.
    readingCaption_ = new QLabel(this);
    readingCaption_->setObjectName(QStringLiteral("row reading caption"));
    layout->addWidget(readingCaption_);
    reading_ = new QListWidget(this);
    reading_->setObjectName(QStringLiteral("row reading"));
    reading_->setFixedHeight(7 * reading_->fontMetrics().height());
    reading_->setToolTip(QStringLiteral("Двойной щелчок по строке изменяет условие или действие"));
    layout->addWidget(reading_);
    connect(reading_, &QListWidget::itemActivated, this, &EventsEditorPane::onReadingActivated);

    buildMenus();
    showRowReading();

    const auto searchKey = [this](const QString& text, const QKeySequence& keys, void (EventsEditorPane::*command)()) {
        auto* a = new QAction(text, this);
        a->setShortcut(keys);
        // The shortcut works while the focus is in the pane or in anything inside it, the search
        // bar included. That holds only because the action is added to the pane as well.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, command);
    };
    searchKey(QStringLiteral("Найти"), QKeySequence::Find, &EventsEditorPane::openSearch);
    searchKey(QStringLiteral("Найти далее"), QKeySequence::FindNext, &EventsEditorPane::findNext);
    searchKey(QStringLiteral("Найти назад"), QKeySequence::FindPrevious, &EventsEditorPane::findPrevious);
    connect(searchBar_, &SheetSearchBar::textChanged, this, [this](const QString& text) {
        // Each change of the text starts over at the first match and scrolls to it.
        search_.find(project_, sheet_.level(), text);
        showSearch(true);
    });
    connect(searchBar_, &SheetSearchBar::nextRequested, this, &EventsEditorPane::findNext);
    connect(searchBar_, &SheetSearchBar::previousRequested, this, &EventsEditorPane::findPrevious);
    connect(searchBar_, &SheetSearchBar::closed, this, [this] {
        // The search is emptied first, so that showSearch takes the highlights off the surface.
        // The focus then goes to the sheet, where the row keys work again.
        search_.clear();
        showSearch(false);
        surface_->setFocus();
    });
}

void EventsEditorPane::openSearch()
{
    searchBar_->open();
}

void EventsEditorPane::findNext()
{
    // Blank text can find nothing, so the key opens the search bar instead.
    if (search_.text().trimmed().isEmpty()) {
        openSearch();
        return;
    }
    search_.next();
    showSearch(true);
}

void EventsEditorPane::findPrevious()
{
    if (search_.text().trimmed().isEmpty()) {
        openSearch();
        return;
    }
    search_.previous();
    showSearch(true);
}

// Shows the search's state on the surface and in the bar. With goToCurrent it also scrolls to the
// current match and selects its row; a plain redraw passes false, so the user's place and
// selection stay.
void EventsEditorPane::showSearch(bool goToCurrent)
{
    surface_->setHighlights(search_.matches(), search_.currentIndex());
    // The index counts from 0 and is -1 for none, so adding 1 gives the place to show: index 2 of
    // five matches reads as 3 and 5, no match as 0.
    searchBar_->showCount(search_.currentIndex() + 1, static_cast<int>(search_.matches().size()));
    const SheetMatch* current = search_.current();
    if (!goToCurrent || !current)
        return;
    const QRect cell = sheetMatchRect(*current);
    scroll_->ensureVisible(cell.center().x(), cell.center().y(), cell.width(), cell.height());
    // selectRow redraws, which refreshes the matches current points into, so current must not be
    // used after this call.
    selectRow(current->row);
}

// Runs change as one undoable step on the shown level and returns whether it went through without
// an error. The level is captured by value: a later undo concerns the level that was edited, even
// if another is shown by then.
template <typename Change> bool EventsEditorPane::record(const QString& text, Change&& change)
{
    const bool done = runShowingErrors(this, [&] {
        const int level = sheet_.level();
        recordChange(undo_, text, sheetAccess(project_, level, [this, level] {
                         // Sent before the redraw, so a listener can switch to the undone level
                         // first.
                         emit undoShowsLevel(level);
                         redrawSheet();
                     }),
                     std::forward<Change>(change));
    });
    // Done after a failure too, so the sheet shows whatever state the project is in.
    redrawSheet();
    return done;
}

void EventsEditorPane::buildMenus()
{
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("rowMenu"));
    connect(rowMenu_->addAction(QStringLiteral("новая строка")), &QAction::triggered, this, &EventsEditorPane::addRow);
    rowMenu_->addAction(QStringLiteral("Группа событий"))->setEnabled(false);
    rowMenu_->addAction(QStringLiteral("комментарий"))->setEnabled(false);

    for (const ActionEntry& entry : actionCatalogue()) {
        // A reference to the map's slot: the first entry of a menu finds it null and makes the
        // menu there, later entries reuse it.
        QMenu*& menu = columnMenus_[entry.menu];
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(columnMenuName(entry.menu));
        }
        QAction* action = addMenuEntry(menu, entry.menuPath, entry.enabled);
        // The action keeps this pointer, so the catalogue's entries must stay where they are as
        // long as the pane lives.
        const ActionEntry* e = &entry;
        connect(action, &QAction::triggered, this, [this, e] { onAction(*e); });
    }

    // A row's condition cell: the row changed in place.
    QMenu* conditionMenu = columnMenus_[ColumnMenu::Condition];
    conditionMenu->addSeparator();
    const auto rowCommand = [this, conditionMenu](const QString& text, const QKeySequence& keys,
                                                  const std::function<void(int)>& command) {
        QAction* a = conditionMenu->addAction(text);
        // The keys work on the selected row while the sheet has the focus.
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the pane as well makes its key work while the menu is closed.
        addAction(a);
        // The row is looked up when the command runs, not when the menu is built; 0 means no row
        // is selected, and nothing happens.
        connect(a, &QAction::triggered, this, [this, command] {
            if (selectedRow_ >= 1)
                command(selectedRow_);
        });
    };
    rowCommand(QStringLiteral("изменить условие"), {}, [this](int row) { changeCondition(row); });
    rowCommand(QStringLiteral("удалить строку"), QKeySequence::Delete, [this](int row) { deleteRow(row); });
    rowCommand(QStringLiteral("вверх"), QKeySequence(Qt::ALT | Qt::Key_Up), [this](int row) { moveRow(row, -1); });
    rowCommand(QStringLiteral("вниз"), QKeySequence(Qt::ALT | Qt::Key_Down), [this](int row) { moveRow(row, 1); });
    rowCommand(QStringLiteral("копировать строку"), {}, [this](int row) { copyRow(row); });

    // A filled action cell.
    actionCellMenu_ = new QMenu(this);
    actionCellMenu_->setObjectName(QStringLiteral("action cell"));
    // These three commands read menuCell_ when triggered; onSurfacePressed sets it before this
    // menu opens.
    connect(actionCellMenu_->addAction(QStringLiteral("изменить")), &QAction::triggered, this,
            [this] { editAction(menuCell_.row, menuCell_.column); });
    connect(actionCellMenu_->addAction(QStringLiteral("заменить другим действием")), &QAction::triggered, this,
            [this] { replaceAction(menuCell_.row, menuCell_.column); });
    actionCellMenu_->addSeparator();
    connect(actionCellMenu_->addAction(QStringLiteral("удалить действие")), &QAction::triggered, this,
            [this] { deleteAction(menuCell_.row, menuCell_.column); });
}

QMenu* EventsEditorPane::columnMenuWidget(ColumnMenu menu) const
{
    // Looked up with find, since operator[] would add an empty entry for a menu the catalogue does
    // not have.
    const auto it = columnMenus_.find(menu);
    return it == columnMenus_.end() ? nullptr : it->second;
}

// Makes the header cells and one button and label per row slot, hidden until redrawSheet needs
// them. Repeated calls do nothing, so reload() can call it each time.
void EventsEditorPane::start()
{
    if (setUp_)
        return;
    mark_ = QImage(folder_->imageFile(QStringLiteral("labelEvent.bmp")));
    surface_->setMark(mark_);
    // The row counters are not reset here: a new Project starts empty, and a
    // late start() must not hide the rows of a project already read.
    for (int c = 1; c <= sheet::columns; ++c) {
        columnPictures_[c] = folder_->imageFile(sheet::columnPictureName(c));
        auto* cell = new QLabel(panel_);
        cell->setGeometry(sheet::headerCell(c));
        cell->setFrameShape(QFrame::Panel);
        cell->setFrameShadow(QFrame::Raised);
        cell->setScaledContents(true);
        cell->setToolTip(columnToolTip(project_, sheet_.level(), c));
        cell->show();
        headerCells_[c] = cell;
    }
    for (int r = 1; r <= sheet::rowSlots; ++r) {
        auto* button = new QPushButton(QString::number(r), panel_);
        button->setObjectName(QStringLiteral("row %1").arg(r));
        button->setGeometry(sheet::rowButton(r));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // The context menu opens the row menu, while a plain click selects the row.
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, button](const QPoint& pos) { popupRowMenu(button->mapToGlobal(pos)); });
        connect(button, &QPushButton::clicked, this, [this, r] { selectRow(r); });
        button->hide();
        rowButtons_[r] = button;
        auto* label = new QLabel(panel_);
        label->move(sheet::rowLabel(r));
        // The text is part of the condition cell: a press on it, with either
        // button or twice, reaches the sheet as one anywhere else in the cell.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        rowLabels_[r] = label;
    }
    // Needs the header cells made above.
    loadHeaderPictures();
    // Set last: other methods take it to mean that every row button and label exists.
    setUp_ = true;
}

void EventsEditorPane::loadHeaderPictures()
{
    for (int c = 1; c <= sheet::columns; ++c)
        if (headerCells_[c]) {
            headerCells_[c]->setPixmap(QPixmap(columnPictures_[c])); // a missing picture stays blank
            headerCells_[c]->setToolTip(columnToolTip(project_, sheet_.level(), c));
        }
}

// Brings the pane in line with the project and the shown level: header pictures, tooltips and
// rows.
void EventsEditorPane::reload()
{
    start();
    const int level = sheet_.level();
    // The object columns first go back to their default pictures, or those of the level shown
    // before would remain. Going from five objects to three, columns 11 and 12 have to lose
    // theirs.
    for (int c = sheet::columnOfObject(1); c <= sheet::columns; ++c)
        columnPictures_[c] = folder_->imageFile(sheet::columnPictureName(c));
    // Only 13 object types have a header cell (columns 8..20).
    const int objects = std::min(project_.activeState[level].typeCount, sheet::objectColumns);
    for (int j = 1; j <= objects; ++j)
        columnPictures_[sheet::columnOfObject(j)] = joinPath(joinPath(project_.projectDir, QStringLiteral("objects")),
                                                             project_.activeTypes[level][j].bitmapName);
    loadHeaderPictures();
    redrawSheet();
}

// Neither redraws nor fetches the new level's pictures; reload() does both.
void EventsEditorPane::setLevel(int level)
{
    sheet_.setLevel(level);
}

void EventsEditorPane::clear()
{
    // The rows are the project's: only what this pane was doing goes.
    sheet_.setCurrentCell(SheetCell());
    selectedRow_ = 0;
    if (setUp_)
        for (int r = 1; r <= sheet::rowSlots; ++r) {
            rowButtons_[r]->hide();
            rowLabels_[r]->clear();
        }
    // Brings back the buttons and labels of any rows the project still has.
    redrawSheet();
}

void EventsEditorPane::redrawSheet()
{
    surface_->update();
    // An edit, an undo or another level: the search looks at the sheet as it is now.
    if (!search_.text().isEmpty()) {
        // The search passes false to showSearch below for a reason: with true it would select the
        // current match's row, and selectRow would come back here without end.
        search_.refresh(project_, sheet_.level());
        showSearch(false);
    }
    // Must come before the rows are drawn: it may reset selectedRow_ to 0, and the bold type below
    // depends on that.
    showRowReading();
    if (!setUp_)
        return;
    const int level = sheet_.level();
    // All slots are emptied first, so that rows that are gone leave nothing behind.
    for (int r = 1; r <= sheet::rowSlots; ++r) {
        rowButtons_[r]->hide();
        rowLabels_[r]->hide();
        rowLabels_[r]->clear();
    }
    const int rows = sheet::shownRows(project_.rowCount[level]);
    for (int i = 1; i <= rows; ++i) {
        const EventRow& row = project_.events[level][i];
        QPushButton* button = rowButtons_[i];
        QLabel* label = rowLabels_[i];
        button->show();
        label->show();
        if (row.kind == QLatin1String("group") || row.kind == QLatin1String("comment")) {
            // A group or a comment has no cells: its button stretches over the whole width and
            // carries the text, and its label stays empty.
            button->setGeometry(0, sheet::cellSize * i, panel_->width(), sheet::cellSize);
            button->setText(row.conditionText);
            setTextColour(button, row.kind == QLatin1String("group") ? QColor(255, 0, 0) : QColor(0, 255, 0));
        } else if (row.kind == QLatin1String("event")) {
            // The place and the number are set anew, since this slot's button may have stood for a
            // group or a comment before.
            button->setGeometry(sheet::rowButton(i));
            button->setText(QString::number(i));
            setTextColour(button, Qt::black);
            setTextColour(label, Qt::black);
            QFont font = label->font();
            // The weight is settled before the text is cut, because bold letters are wider and
            // fewer of them fit the cell.
            font.setBold(i == selectedRow_);
            label->setFont(font);
            // Named objects make a condition longer than its cell: the cell
            // shows what fits, its hint and the panel below the whole.
            const int room = sheet::conditionAreaWidth - sheet::rowLabel(i).x() - 2;
            label->setText(QFontMetrics(font).elidedText(conditionInWords(project_, level, row), Qt::ElideRight, room));
            label->adjustSize();
        }
    }
}

void EventsEditorPane::scrollToLastRow()
{
    // Without rows there is no button to scroll to; before start() there are no buttons at all.
    const int row = sheet::shownRows(project_.rowCount[sheet_.level()]);
    if (setUp_ && row >= 1)
        scroll_->ensureWidgetVisible(rowButtons_[row]);
}

void EventsEditorPane::popupRowMenu(const QPoint& globalPos)
{
    // The row menu opens with its right edge at the pointer.
    rowMenu_->popup(QPoint(globalPos.x() - rowMenu_->sizeHint().width(), globalPos.y()));
}

void EventsEditorPane::addRow()
{
    bool kept = false;
    // The dialog runs inside the recorded change, so beginning the row and finishing it make a
    // single undo step.
    record(QStringLiteral("новая строка"), [&] {
        sheet_.beginNewRow();
        std::optional<BuiltCondition> chosen;
        {
            NewEventDialog catalogue(project_, sheet_.level(), *folder_, cataloguePointer_, this);
            catalogue.exec();
            // The choice and the pointer are taken out before the dialog is destroyed at the end
            // of the block; the pointer is handed to the catalogue when it next opens.
            chosen = catalogue.chosen();
            cataloguePointer_ = catalogue.pointer();
        }
        kept = sheet_.finishNewRow(chosen);
    });
    // kept stays false if the change raised an error, and the selection is then left alone.
    if (kept) {
        selectRow(project_.rowCount[sheet_.level()]);
        scrollToLastRow();
    }
}

void EventsEditorPane::onSurfacePressed(const QPoint& globalPos)
{
    const SheetCell cell = sheet_.currentCell();
    // popup() returns at once, so the cell is kept for the command chosen later.
    menuCell_ = cell;
    // A replacement whose menu was dismissed must not turn the next new action into another
    // replacement.
    replacing_ = false;
    // The row is selected before any menu opens, since the commands in the condition menu act on
    // selectedRow_.
    if (cell.row >= 1 && cell.row <= sheet::shownRows(project_.rowCount[sheet_.level()]))
        selectRow(cell.row);
    // A filled action cell offers changing, replacing and deleting; any other press gets the menu
    // sheet_ chooses.
    if (sheet_.currentCellIsAction() && sheet_.hasAction(cell.row, cell.column)) {
        actionCellMenu_->popup(globalPos);
        return;
    }
    if (QMenu* menu = columnMenuWidget(sheet_.pressMenu()))
        menu->popup(globalPos);
}

// Asks for the values the entry needs, starting from those already in params, and returns false
// when the user cancels. params is written only after acceptance, so a cancelled edit leaves it as
// it was.
bool EventsEditorPane::askActionValues(const ActionEntry& entry, ActionParams& params)
{
    switch (entry.dialog) {
    case ActionDialog::None:
        return true;
    case ActionDialog::Value: {
        ValueEntryDialog dialog(this);
        dialog.valueEdit()->setText(params.v);
        dialog.valueEdit()->selectAll();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // v and w come from the same dialog and are set together, so that they cannot drift apart.
        params.v = dialog.V;
        params.w = dialog.W;
        return true;
    }
    case ActionDialog::ObjectNumber: {
        TargetObjectDialog dialog(this, &project_, sheet_.level());
        // 0 stands for no object yet, as in a new action, so the picker keeps its own start.
        if (params.g > 0)
            dialog.picker()->setNumber(params.g);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.g = dialog.G;
        return true;
    }
    case ActionDialog::VariableValue: {
        VariableValueDialog dialog(false, this);
        if (!params.variable.isEmpty())
            dialog.variableBox()->setCurrentText(params.variable);
        dialog.valueEdit()->setText(params.v);
        dialog.valueEdit()->selectAll();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.variable = dialog.variable;
        params.v = dialog.V;
        params.w = dialog.W;
        return true;
    }
    case ActionDialog::Message: {
        MessageDialog dialog(this);
        // The old message is read back from its shown text; if that fails, the dialog opens with
        // its own defaults.
        if (const std::optional<MessageSettings> old = messageOfShown(params.messageShown)) {
            dialog.textEdit()->setText(old->text);
            // The place is found by the value stored with the item, so the order of the list does
            // not matter.
            dialog.placeBox()->setCurrentIndex(dialog.placeBox()->findData(static_cast<int>(old->place)));
            dialog.secondsEdit()->setValue(old->seconds);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.messageShown = dialog.parts.shown;
        params.messageJava = dialog.parts.java;
        return true;
    }
    case ActionDialog::AnimationType: {
        AnimationTypeDialog dialog(true, params.animation, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.animation = dialog.chosen();
        return true;
    }
    case ActionDialog::CreateObject: {
        CreateObjectDialog dialog(this);
        // The number tells whether there are old values: a new action has 0 and leaves the
        // dialog's defaults in place.
        if (params.g > 0) {
            dialog.numberEdit()->setValue(params.g);
            dialog.xEdit()->setText(params.v);
            dialog.yEdit()->setText(params.v2);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.g = dialog.G;
        params.v = dialog.X;
        params.w = dialog.XJava;
        params.v2 = dialog.Y;
        params.w2 = dialog.YJava;
        return true;
    }
    case ActionDialog::Sound:
    case ActionDialog::Music:
    case ActionDialog::Tone:
        break;
    }
    return askSound(entry, params);
}

// Receives the choice from every catalogue menu, both for a new action and for a replacement. The
// values are asked for before record, so cancelling changes nothing on the sheet and adds no undo
// step.
void EventsEditorPane::onAction(const ActionEntry& entry)
{
    if (!entry.handled)
        return;
    ActionParams params;
    if (!askActionValues(entry, params))
        return;
    if (replacing_) {
        replacing_ = false;
        const SheetCell cell = menuCell_;
        // An action that concerns an object takes it from its column: column 8 is object 1, so
        // column 10 gives object 3.
        if (entry.objects != RecordedObjects::None)
            params.o = sheet::objectOfColumn(cell.column);
        record(QStringLiteral("замена действия"),
               [&] { sheet_.replaceAction(cell.row, cell.column, assembleAction(entry, params)); });
        return;
    }
    record(QStringLiteral("новое действие"), [&] { placeAction(sheet_, entry, params); });
}

// Also reached with entries that ask for no sound; for those it returns true and leaves params
// alone.
bool EventsEditorPane::askSound(const ActionEntry& entry, ActionParams& params)
{
    if (entry.dialog == ActionDialog::Tone) {
        // A value that is no tone, such as the empty one of a new action, opens the dialog at note
        // 60, 200 ms, volume 80.
        ToneDialog dialog(parseTone(params.sound).value_or(ToneSettings{}), this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        params.sound = toneValue(dialog.tone);
        return true;
    }
    if (entry.dialog != ActionDialog::Sound && entry.dialog != ActionDialog::Music)
        return true;
    if (project_.projectDir.isEmpty()) {
        showFieldError(this, QStringLiteral("Сохраните проект: звуки хранятся в его папке."));
        return false;
    }
    SoundChoiceDialog dialog(entry.dialog == ActionDialog::Music ? QStringLiteral("Музыка") : QStringLiteral("Звук"),
                             project_.projectDir, folder_->sounds(), this);
    // The sound in use is selected beforehand if it is in the list.
    if (const auto items = dialog.list()->findItems(params.sound, Qt::MatchExactly); !items.isEmpty())
        dialog.list()->setCurrentItem(items.first());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    params.sound = dialog.chosen;
    return true;
}

// The level is stored with the row, since the same number on another level is another row. The
// range is not tested here: the redraw calls showRowReading, which drops a row the sheet does not
// show.
void EventsEditorPane::selectRow(int row)
{
    selectedRow_ = row;
    selectedLevel_ = sheet_.level();
    redrawSheet();
}

void EventsEditorPane::showRowReading()
{
    const int level = sheet_.level();
    // An undo may have taken the selected row away, or another level is shown.
    if (selectedRow_ > sheet::shownRows(project_.rowCount[level]) || selectedLevel_ != level)
        selectedRow_ = 0;
    reading_->clear();
    if (selectedRow_ == 0) {
        readingCaption_->setText(QStringLiteral("Щёлкните строку листа, чтобы прочитать её здесь."));
        return;
    }
    readingCaption_->setText(QStringLiteral("Строка %1:").arg(selectedRow_));
    for (const RowLine& line : describeRow(project_, level, selectedRow_)) {
        // Naming the list as parent appends the item and gives the list ownership.
        auto* item = new QListWidgetItem(line.column == 0 ? QStringLiteral("Условие: ") + line.text
                                                          : QStringLiteral("    ") + line.text,
                                         reading_);
        // onReadingActivated reads the column back from here: 0 is the condition, any other number
        // an action's column.
        item->setData(Qt::UserRole, line.column);
    }
}

void EventsEditorPane::onReadingActivated(QListWidgetItem* item)
{
    if (!item || selectedRow_ == 0)
        return;
    // Copied out now, because the item may be gone when the timer fires.
    const int column = item->data(Qt::UserRole).toInt();
    const int row = selectedRow_;
    // The panel is filled anew after the change: its items must outlive this signal.
    QTimer::singleShot(0, this, [this, row, column] {
        if (column == 0)
            changeCondition(row);
        else
            editAction(row, column);
    });
}

void EventsEditorPane::changeCondition(int row)
{
    std::optional<BuiltCondition> chosen;
    {
        NewEventDialog catalogue(project_, sheet_.level(), *folder_, cataloguePointer_, this);
        // The catalogue runs before record, unlike in addRow: closing it without a choice leaves
        // no undo step.
        catalogue.exec();
        chosen = catalogue.chosen();
        cataloguePointer_ = catalogue.pointer();
    }
    if (chosen)
        record(QStringLiteral("изменение условия"), [&] { sheet_.changeCondition(row, *chosen); });
}

void EventsEditorPane::deleteRow(int row)
{
    // selectedRow_ keeps its number; if the sheet no longer shows that many rows, showRowReading
    // clears the selection.
    record(QStringLiteral("удаление строки"), [&] { sheet_.deleteRow(row); });
}

void EventsEditorPane::moveRow(int row, int by)
{
    bool moved = false;
    record(by < 0 ? QStringLiteral("строка вверх") : QStringLiteral("строка вниз"),
           [&] { moved = sheet_.moveRow(row, by); });
    // The selection follows the row: row 3 moved by -1 is selected as row 2. If nothing moved, it
    // stays.
    if (moved)
        selectRow(row + by);
}

void EventsEditorPane::copyRow(int row)
{
    int copy = 0;
    // copy is used only when record reports success, since after an error it may still be 0.
    if (record(QStringLiteral("копирование строки"), [&] { copy = sheet_.copyRow(row); }))
        selectRow(copy);
}

void EventsEditorPane::editAction(int row, int column)
{
    if (!sheet_.hasAction(row, column))
        return;
    // The entry and its values are worked out from the stored row. An action that matches no entry
    // cannot be asked for again and is replaced instead.
    const std::optional<IdentifiedAction> found = identifyAction(project_.events[sheet_.level()][row], column);
    // An action without values has nothing to ask again: another one from the
    // column's menu takes its place.
    if (!found || found->entry->dialog == ActionDialog::None) {
        replaceAction(row, column);
        return;
    }
    // A copy with the old values, so the dialog opens with them.
    ActionParams params = found->params;
    if (!askActionValues(*found->entry, params))
        return;
    const ActionEntry& entry = *found->entry;
    record(QStringLiteral("изменение действия"),
           [&] { sheet_.replaceAction(row, column, assembleAction(entry, params)); });
}

// Opens the column's menu over the cell and returns at once; onAction does the replacing when an
// entry is chosen.
void EventsEditorPane::replaceAction(int row, int column)
{
    QMenu* menu = columnMenuWidget(columnMenu(column));
    if (!menu || !sheet_.hasAction(row, column))
        return;
    // Set here too, because a call from the reading panel has no press on the sheet before it. The
    // column comes first in SheetCell.
    menuCell_ = SheetCell{column, row};
    sheet_.setCurrentCell(menuCell_);
    // Makes onAction put its action into menuCell_ instead of adding a new one.
    replacing_ = true;
    const QRect cell(sheet::markPosition(row, column), QSize(sheet::cellSize, sheet::cellSize));
    menu->popup(surface_->mapToGlobal(cell.center()));
}

void EventsEditorPane::deleteAction(int row, int column)
{
    record(QStringLiteral("удаление действия"), [&] { sheet_.deleteAction(row, column); });
}

} // namespace karvento
