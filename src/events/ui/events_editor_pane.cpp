#include "events/ui/events_editor_pane.h"

#include "events/action_catalogue.h"
#include "events/sheet_geometry.h"
#include "events/ui/catalogue_menu.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/new_event_dialog.h"
#include "events/ui/sheet_surface.h"
#include "events/ui/value_entry_dialogs.h"
#include "model/errors.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace karvento {

namespace {

QFont sheetFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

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
        return true;
    }

private:
    std::function<void(const QPoint&)> onPress_;
};

} // namespace

EventsEditorPane::EventsEditorPane(Project& project, const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent)
    , project_(project)
    , folder_(folder)
    , sheet_(project)
{
    setObjectName(QStringLiteral("FrEventsEditor"));
    setFont(sheetFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    layout->addWidget(scroll_);

    panel_ = new QWidget();
    panel_->setFixedSize(sheet::surfaceWidth, sheet::surfaceHeight);
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    scroll_->setWidget(panel_);

    surface_ = new SheetSurface(sheet_, panel_);
    surface_->move(0, 0);
    connect(surface_, &SheetSurface::pressed, this, &EventsEditorPane::onSurfacePressed);

    allEvents_ = new QPushButton(QStringLiteral("Все события"), panel_);
    allEvents_->setObjectName(QStringLiteral("SpeedButton1"));
    allEvents_->setGeometry(0, 0, sheet::conditionAreaWidth, sheet::cellSize);
    allEvents_->installEventFilter(new AnyButtonFilter(this, [this](const QPoint& p) { popupRowMenu(p); }));

    buildMenus();
}

void EventsEditorPane::buildMenus()
{
    rowMenu_ = new QMenu(this);
    rowMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    connect(rowMenu_->addAction(QStringLiteral("новая строка")), &QAction::triggered, this, &EventsEditorPane::addRow);
    rowMenu_->addAction(QStringLiteral("Группа событий"))->setEnabled(false);
    rowMenu_->addAction(QStringLiteral("комментарий"))->setEnabled(false);

    for (const ActionEntry& entry : actionCatalogue()) {
        QMenu*& menu = columnMenus_[entry.menu];
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(columnMenuName(entry.menu));
        }
        QAction* action = addMenuEntry(menu, entry.menuPath, entry.enabled);
        const ActionEntry* e = &entry;
        connect(action, &QAction::triggered, this, [this, e] { onAction(*e); });
    }
}

QMenu* EventsEditorPane::columnMenuWidget(ColumnMenu menu) const
{
    const auto it = columnMenus_.find(menu);
    return it == columnMenus_.end() ? nullptr : it->second;
}

void EventsEditorPane::start()
{
    if (setUp_)
        return;
    mark_ = QImage(folder_.imageFile(QStringLiteral("labelEvent.bmp")));
    surface_->setMark(mark_);
    // The row counters are not reset here: a new Project starts empty, and a
    // late start() must not hide the rows of a project already read.
    for (int c = 1; c <= sheet::columns; ++c) {
        columnPictures_[c] = folder_.imageFile(sheet::columnPictureName(c));
        auto* cell = new QLabel(panel_);
        cell->setGeometry(sheet::headerCell(c));
        cell->setFrameShape(QFrame::Panel);
        cell->setFrameShadow(QFrame::Raised);
        cell->setScaledContents(true);
        cell->show();
        headerCells_[c] = cell;
    }
    for (int r = 1; r <= sheet::rowSlots; ++r) {
        auto* button = new QPushButton(QString::number(r), panel_);
        button->setObjectName(QStringLiteral("row %1").arg(r));
        button->setGeometry(sheet::rowButton(r));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, button](const QPoint& pos) { popupRowMenu(button->mapToGlobal(pos)); });
        button->hide();
        rowButtons_[r] = button;
        auto* label = new QLabel(panel_);
        label->move(sheet::rowLabel(r));
        label->hide();
        rowLabels_[r] = label;
    }
    loadHeaderPictures();
    setUp_ = true;
}

void EventsEditorPane::loadHeaderPictures()
{
    for (int c = 1; c <= sheet::columns; ++c)
        if (headerCells_[c])
            headerCells_[c]->setPixmap(QPixmap(columnPictures_[c])); // a missing picture stays blank
}

void EventsEditorPane::reload()
{
    start();
    const int level = project_.currentLevel;
    for (int c = sheet::columnOfObject(1); c <= sheet::columns; ++c)
        columnPictures_[c] = folder_.imageFile(sheet::columnPictureName(c));
    // Only 13 object types have a header cell (columns 8..20).
    const int objects = std::min(project_.activeState[level].typeCount, sheet::objectColumns);
    for (int j = 1; j <= objects; ++j)
        columnPictures_[sheet::columnOfObject(j)] = joinPath(joinPath(project_.projectDir, QStringLiteral("objects")),
                                                             project_.activeTypes[level][j].bitmapName);
    loadHeaderPictures();
    repaint();
}

void EventsEditorPane::clear()
{
    sheet_.clear();
    if (setUp_)
        for (int r = 1; r <= sheet::rowSlots; ++r) {
            rowButtons_[r]->hide();
            rowLabels_[r]->clear();
        }
    repaint();
}

void EventsEditorPane::repaint()
{
    surface_->update();
    if (!setUp_)
        return;
    const int level = project_.currentLevel;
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
            button->setGeometry(0, sheet::cellSize * i, panel_->width(), sheet::cellSize);
            button->setText(row.conditionText);
            setTextColour(button, row.kind == QLatin1String("group") ? QColor(255, 0, 0) : QColor(0, 255, 0));
        } else if (row.kind == QLatin1String("event")) {
            button->setGeometry(sheet::rowButton(i));
            button->setText(QString::number(i));
            setTextColour(button, Qt::black);
            label->setText(row.conditionText);
            setTextColour(label, Qt::black);
            label->adjustSize();
        }
    }
}

void EventsEditorPane::newstring()
{
    const int row = sheet::shownRows(project_.rowCount[project_.currentLevel]);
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
    try {
        sheet_.beginNewRow();
    } catch (const KarventoError& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), e.message());
        return;
    }
    std::optional<BuiltCondition> chosen;
    {
        NewEventDialog catalogue(project_, folder_, cataloguePointer_, this);
        catalogue.exec();
        chosen = catalogue.chosen();
        cataloguePointer_ = catalogue.pointer();
    }
    if (sheet_.finishNewRow(chosen)) {
        repaint();
        newstring();
    }
}

void EventsEditorPane::onSurfacePressed(const QPoint& globalPos)
{
    if (QMenu* menu = columnMenuWidget(sheet_.pressMenu()))
        menu->popup(globalPos);
}

void EventsEditorPane::onAction(const ActionEntry& entry)
{
    if (!entry.handled)
        return;
    ActionParams params;
    if (entry.dialog == ActionDialog::Value) {
        ValueEntryDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        params.v = dialog.V;
        params.w = dialog.W;
    } else if (entry.dialog == ActionDialog::ObjectNumber) {
        TargetObjectDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        params.g = dialog.G;
    }
    try {
        placeAction(sheet_, entry, params);
    } catch (const KarventoError& e) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), e.message());
    }
    surface_->update();
}

} // namespace karvento
