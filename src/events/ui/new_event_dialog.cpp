/*
 * Builds one event condition through a window of pictures and menus. A click on a picture opens
 * its menu, and the entry triggered there goes to choose(), which runs the entry's parameter
 * dialog, settles the object number and hands both to assembleCondition. Meanwhile the event
 * filter records pointer moves over the panel's background, and that position helps decide which
 * object the condition is about. The caller passes the remembered pointer in and can read it back
 * with pointer() once the window closes, so it carries over from one window to the next.
 */
#include "events/ui/new_event_dialog.h"

#include "events/condition_catalogue.h"
#include "events/sheet_geometry.h"
#include "events/sheet_text.h"
#include "events/ui/catalogue_menu.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "events/ui/variable_dialogs.h"
#include "events/ui/select_key_dialog.h"
#include "events/ui/value_entry_dialogs.h"
#include "events/ui/verb_dialogs.h"
#include "events/value_dialogs.h"
#include "files/program_folder.h"
#include "model/rounding.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>

namespace karvento {

// Pictures are 33 pixels wide in steps of 48, which leaves 15 between neighbours. Picture 7 starts
// at 8 + 48 * 6 = 296 and ends at 328, inside the panel's width of 345.
QRect categoryPicture(int k) { return QRect(8 + 48 * (k - 1), 32, 33, 33); }
QRect objectPicture(int object) { return QRect(8 + 48 * (object - 1), 80, 33, 33); }

int objectUnderPointer(QPoint last, int previous)
{
    int n = previous;
    // The bounds are strict: object 1 covers x from 4 to 45 and object 2 from 52 to 93, both with
    // y from 76 to 117. A pointer at x = 48 lies near neither, so previous stands.
    for (int k = 1; k <= 5; ++k) {
        const QRect r = objectPicture(k);
        if (r.left() - 5 < last.x() && last.x() < r.left() + 33 + 5 && r.top() - 5 < last.y()
            && last.y() < r.top() + 33 + 5)
            n = k;
    }
    return n;
}

NewEventDialog::NewEventDialog(const Project& project, int level, const ProgramFolder& folder,
                               const CataloguePointer& pointer, QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , level_(level)
    , pointer_(pointer)
{
    setWindowTitle(QStringLiteral("Новое событие"));
    setFixedSize(445, 257);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    panel_ = frame;
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setGeometry(16, 8, 345, 177);
    // Without tracking, Qt reports moves only while a button is held, and the filter would miss
    // the pointer's way to a picture.
    panel_->setMouseTracking(true);
    panel_->installEventFilter(this);
    auto* caption = new QLabel(QStringLiteral("Выберите тип и название условия"), panel_);
    QPalette highlight = caption->palette();
    highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    caption->setPalette(highlight);
    caption->move(8, 8);
    // The caption is background too: moves over it count as over the panel.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The menus must exist before the catalogue is read, since each entry is added to the menu of
    // its number. Menu m sits at index m - 1, and menus_ has eight places, so conditionMenuCount
    // must not exceed 8.
    for (int m = 1; m <= conditionMenuCount; ++m) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("condition menu %1").arg(m));
        menus_[static_cast<size_t>(m - 1)] = menu;
    }
    for (const ConditionEntry& entry : conditionCatalogue()) {
        QAction* action = addMenuEntry(menus_[static_cast<size_t>(entry.menu) - 1], entry.menuPath, entry.enabled);
        // The address is kept until the action fires, so the catalogue's entries must stay in
        // place as long as this window lives.
        const ConditionEntry* e = &entry;
        connect(action, &QAction::triggered, this, [this, e] { choose(*e); });
    }

    for (int k = 1; k <= 12; ++k) {
        auto* label = new QLabel(panel_);
        label->setFrameShape(QFrame::StyledPanel);
        label->setScaledContents(true);
        QString file;
        if (!sheet::isObjectColumn(k)) {
            label->setGeometry(categoryPicture(k));
            file = folder.imageFile(sheet::columnPictureName(k));
        } else {
            // An object beyond the level's type count gets no file: its picture stays blank but
            // keeps its tooltip and menu. The level indexes the project's arrays directly, so it
            // has to be a valid one.
            const int object = sheet::objectOfColumn(k);
            label->setGeometry(objectPicture(object));
            if (object <= project.activeState[level].typeCount)
                file = joinPath(joinPath(project.projectDir, QStringLiteral("objects")),
                                project.activeTypes[level][object].bitmapName);
        }
        if (!file.isEmpty())
            label->setPixmap(QPixmap(file)); // a missing picture stays blank
        label->setToolTip(columnToolTip(project, level, k));
        // This policy turns a right click into customContextMenuRequested. Its position is in
        // label coordinates, while popup() needs global ones, hence mapToGlobal.
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(label, &QLabel::customContextMenuRequested, this,
                [this, k, label](const QPoint& pos) { openPictureMenu(k, label->mapToGlobal(pos)); });
        // A left click opens the menu too: a picture looks like a button.
        label->installEventFilter(this);
        pictures_[static_cast<size_t>(k - 1)] = label;
    }
}

QMenu* NewEventDialog::pictureMenu(int k) const
{
    return menus_[static_cast<size_t>(conditionMenuOfPicture(k)) - 1];
}

void NewEventDialog::openPictureMenu(int k, const QPoint& globalPos)
{
    // Stored before the menu opens, because the object pictures share one menu and the triggered
    // action doesn't tell which of them was clicked. popup() returns at once; the choice arrives
    // later through choose().
    menuPicture_ = k;
    pictureMenu(k)->popup(globalPos);
}

bool NewEventDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int k = 1; k <= int(pictures_.size()); ++k)
            if (watched == pictures_[static_cast<size_t>(k - 1)]) {
                openPictureMenu(k, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                // The press is consumed here, so the label itself doesn't handle it.
                return true;
            }
    // Only moves over the panel's own background are recorded, so the last
    // position is where the pointer was before it entered a picture.
    if (watched == panel_ && event->type() == QEvent::MouseMove) {
        // Panel coordinates, the same as objectPicture() uses, so objectUnderPointer() can compare
        // the two directly.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (!panel_->childAt(pos) || panel_->childAt(pos)->testAttribute(Qt::WA_TransparentForMouseEvents))
            pointer_.last = pos;
    }
    return QDialog::eventFilter(watched, event);
}

bool NewEventDialog::askParameters(const ConditionEntry& entry, ConditionParams& p)
{
    // Each case copies its results only after the dialog was accepted, so p is unchanged when
    // false is returned. Fields a dialog doesn't supply keep the values they came with.
    switch (entry.dialog) {
    case ConditionDialog::None:
        return true;
    case ConditionDialog::TwoValueComparison: {
        TwoValueComparisonDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.partText = dialog.partText;
        p.partCode = dialog.partCode;
        return true;
    }
    case ConditionDialog::SingleValueComparison: {
        SingleValueComparisonDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.partText = dialog.partText;
        p.partCode = dialog.partCode;
        return true;
    }
    case ConditionDialog::VariableComparison: {
        VariableValueDialog dialog(true, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.variable = dialog.variable;
        p.partText = dialog.partText;
        p.partCode = dialog.partCode;
        return true;
    }
    case ConditionDialog::KeySelection: {
        SelectKeyDialog dialog(this);
        // An accepted dialog without a token counts as cancelled, since there is no key to build
        // the condition from.
        if (dialog.exec() != QDialog::Accepted || dialog.keyToken.isEmpty())
            return false;
        p.keyToken = dialog.keyToken;
        p.keyCode = dialog.keyCode;
        return true;
    }
    case ConditionDialog::Timer: {
        TimerSetupDialog dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.partText = dialog.partText;
        p.timerValue = dialog.timerValue;
        return true;
    }
    case ConditionDialog::Detection: {
        DetectionSetupDialog dialog(this, &project_, level_);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.partText = dialog.partText;
        p.minRadius = dialog.minRadius();
        p.maxRadius = dialog.maxRadius();
        // The object picked in the dialog goes to m; n, the object the pointer meant, is set by
        // choose() afterwards.
        p.m = dialog.objectNumber();
        return true;
    }
    case ConditionDialog::ObjectNumber: {
        CollisionObjectDialog dialog(this, &project_, level_);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.partText = dialog.partText;
        p.partCode = dialog.partCode;
        p.m = dialog.number();
        return true;
    }
    case ConditionDialog::AnimationType: {
        AnimationTypeDialog dialog(false, p.animation, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        p.animation = dialog.chosen();
        return true;
    }
    }
    // Reached only by a dialog kind without a case above, which then acts like a cancelled dialog.
    return false;
}

void NewEventDialog::choose(const ConditionEntry& entry)
{
    // choose() is public and can be called without a menu. A disabled entry leaves the window open
    // and chosen_ as it was.
    if (!entry.enabled)
        return;
    ConditionParams params;
    params.level = level_;
    if (!askParameters(entry, params)) {
        reject();
        return;
    }
    if (entry.objects != RecordedObjects::None) {
        // The earlier object is passed as the fallback. With last at (60, 90) the result is 2,
        // whatever was remembered. With last still at (-1000, -1000) and object 0 it stays 0, and
        // a menu opened from picture 10 then gives object 3. The result is also kept in pointer_
        // for the next window.
        pointer_.object = objectUnderPointer(pointer_.last, pointer_.object);
        // No position near an object was ever recorded: the picture that
        // opened the menu is the only object the user can have meant.
        if (pointer_.object == 0 && sheet::isObjectColumn(menuPicture_))
            pointer_.object = sheet::objectOfColumn(menuPicture_);
        params.n = pointer_.object;
    }
    // Set before accept(), so that the condition is there for whoever reacts to the window
    // closing.
    chosen_ = assembleCondition(entry, params);
    accept();
}

} // namespace karvento
