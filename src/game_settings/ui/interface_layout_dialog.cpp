/*
 * Lets the user place the lives, score, level time and chosen variables on an enlarged picture of
 * the phone screen. The dialog edits its own copy, layout_, through the controls and the mouse,
 * and the caller reads it after acceptance. HudScreenView keeps no positions: it asks the dialog
 * for rectangles when it paints or looks for what was hit, and sends drags to moveTo and
 * moveVariableTo. Changes end in showLayout, which copies layout_ into the controls and repaints.
 * When a variable is added or removed, makeVariableRows must run before it, because rows and
 * variables are matched by index.
 */
#include "game_settings/ui/interface_layout_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace karvento {

namespace {
// The game shows a few lives; the window shows three as an example.
constexpr int sampleLives = 3;
// The drawn text and the width in elementRect both come from this sample, so what is seen and what
// can be grabbed have the same size.
const QString sampleScore = QStringLiteral("1250");
// Any shown variable: short, as a counter's value mostly is.
const QString sampleVariable = QStringLiteral("12");
// Of the window's grid, below the lives, the score and the time.
constexpr int firstVariableRow = 3;
const int sampleTime = 83 * 1000;

QFont phoneFont()
{
    // Close to the small system font of the phones the games are made for.
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels, not points, keeps the text's measurements in phone pixels whatever the
    // monitor's resolution. The painting and the rectangle functions must share this font, or the
    // text would not fit its box.
    font.setPixelSize(12);
    return font;
}

void paintSwatch(QPushButton* button, QRgb colour)
{
    QPixmap swatch(14, 14);
    // QColor built from a QRgb ignores the alpha byte, so the swatch is opaque whatever alpha the
    // layout stores.
    swatch.fill(QColor(colour));
    button->setIcon(QIcon(swatch));
}
} // namespace

// The phone screen, enlarged for small screens; an element follows the
// pointer while it is dragged.
class HudScreenView : public QWidget {
public:
    explicit HudScreenView(InterfaceLayoutDialog* dialog)
        : QWidget(dialog)
        , dialog_(dialog)
    {
        const ScreenSize& screen = dialog->screen_;
        // The largest whole scale that fits 480 x 640, kept between 1 and 3. A 240 x 320 screen
        // gives min(2, 2) = 2, and 128 x 160 gives min(3, 4) = 3. A screen 800 high gives 640 /
        // 800 = 0, which the clamp raises to 1. The inner max keeps a zero size from dividing by
        // zero.
        scale_ = std::clamp(std::min(480 / std::max(1, screen.width), 640 / std::max(1, screen.height)), 1, 3);
        // The extra 2 leave a frame one pixel wide on each side: 240 x 320 at scale 2 makes a
        // widget of 482 x 642. The shift in paintEvent and the subtraction in phonePoint count on
        // the same frame.
        setFixedSize(screen.width * scale_ + 2, screen.height * scale_ + 2);
        setToolTip(QStringLiteral("Перетащите жизни, очки, время или переменную туда, где игра должна их рисовать"));
    }
    int scale() const { return scale_; }

protected:
    // Every shown variable is drawn as the same sample number: the tip over
    // one names it, and the tip over the others says what they are.
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at = phonePoint(help->pos());
        QString name;
        const InterfaceLayout& layout = dialog_->layout_;
        // Runs backwards, against the drawing order, so where variables overlap the tip names the
        // one on top. The first name found ends the loop and also shuts out the elements tried
        // after it.
        for (int i = int(layout.variables.size()) - 1; i >= 0 && name.isEmpty(); --i)
            if (dialog_->variableRect(i).contains(at))
                name = layout.variables[size_t(i)].name;
        const std::pair<HudElement, const char*> others[] = {
            {HudElement::Time, "Время уровня"}, {HudElement::Score, "Очки"}, {HudElement::Lives, "Жизни"}};
        for (const auto& [element, caption] : others)
            if (name.isEmpty() && shown(element) && dialog_->elementRect(element).contains(at))
                name = QString::fromUtf8(caption);
        QToolTip::showText(help->globalPos(), name.isEmpty() ? toolTip() : name, this);
        // Reports the event as handled; passing it on to QWidget would bring up the widget's own
        // tip instead.
        return true;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::darkGray);
        // The shift comes before the scale, so it stays one widget pixel instead of growing with
        // scale_. Everything drawn after these two calls is in phone pixels, the unit of layout_.
        p.translate(1, 1);
        p.scale(scale_, scale_);
        const ScreenSize& screen = dialog_->screen_;
        p.fillRect(0, 0, screen.width, screen.height, Qt::white);
        const InterfaceLayout& layout = dialog_->layout_;
        if (layout.livesShown) {
            const QRect lives = dialog_->elementRect(HudElement::Lives);
            for (int i = 0; i < sampleLives; ++i)
                p.fillRect(lives.x() + i * (lifeMarkSize.width() + 2), lives.y(), lifeMarkSize.width(),
                           lifeMarkSize.height(), QColor(0xE0, 0, 0));
        }
        p.setFont(phoneFont());
        const auto number = [&](HudElement element, const HudNumber& shown, const QString& text) {
            if (!shown.shown)
                return;
            p.setPen(QColor(shown.colour));
            p.drawText(dialog_->elementRect(element), Qt::AlignLeft | Qt::AlignTop, text);
        };
        number(HudElement::Score, layout.score, sampleScore);
        number(HudElement::Time, layout.time, timeText(sampleTime));
        for (int i = 0; i < int(layout.variables.size()); ++i) {
            p.setPen(QColor(layout.variables[size_t(i)].colour));
            p.drawText(dialog_->variableRect(i), Qt::AlignLeft | Qt::AlignTop, sampleVariable);
        }
        if (dragged_ || draggedVariable_ >= 0) {
            // Width 0 makes the pen cosmetic: the line stays one pixel thick at any scale.
            p.setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            const QRect grabbed = dragged_ ? dialog_->elementRect(*dragged_) : dialog_->variableRect(draggedVariable_);
            // QPainter's outline reaches one unit beyond a rectangle's width and height, so the
            // box is shrunk by one to keep the frame on the element.
            p.drawRect(grabbed.adjusted(0, 0, -1, -1));
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = phonePoint(event->position().toPoint());
        // What is drawn last lies on top and is tried first: the variables,
        // then the other numbers, then the lives.
        for (int i = int(dialog_->layout_.variables.size()) - 1; i >= 0; --i) {
            if (dialog_->variableRect(i).contains(at)) {
                draggedVariable_ = i;
                // Remembers where inside the element the pointer took hold, so it does not jump to
                // the pointer. With the element at (10, 20) and a press at (14, 25), grab_ is (4,
                // 5); moving the pointer to (30, 40) then asks for the corner (26, 35).
                grab_ = at - dialog_->variableRect(i).topLeft();
                update();
                return;
            }
        }
        for (HudElement element : {HudElement::Time, HudElement::Score, HudElement::Lives}) {
            // The test of shown is needed because elementRect returns a box for a hidden element
            // too, which could otherwise be grabbed unseen.
            if (shown(element) && dialog_->elementRect(element).contains(at)) {
                dragged_ = element;
                grab_ = at - dialog_->elementRect(element).topLeft();
                update();
                return;
            }
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // After a press on an empty spot neither drag field is set, and the move does nothing.
        if (dragged_)
            dialog_->moveTo(*dragged_, phonePoint(event->position().toPoint()) - grab_);
        else if (draggedVariable_ >= 0)
            dialog_->moveVariableTo(draggedVariable_, phonePoint(event->position().toPoint()) - grab_);
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        // The moves have already written the position into layout_, so the release only forgets
        // the drag and repaints to remove the dashed frame.
        dragged_.reset();
        draggedVariable_ = -1;
        update();
    }

private:
    QPoint phonePoint(QPoint widgetPoint) const
    {
        // Takes off the frame and undoes the scale; all widget pixels of one enlarged phone pixel
        // give the same point. At scale 2, x = 21 and x = 22 both become 10. During a drag the
        // pointer may leave the widget, so the result can lie outside the screen.
        return QPoint((widgetPoint.x() - 1) / scale_, (widgetPoint.y() - 1) / scale_);
    }
    bool shown(HudElement element) const
    {
        const InterfaceLayout& layout = dialog_->layout_;
        switch (element) {
        case HudElement::Lives:
            return layout.livesShown;
        case HudElement::Score:
            return layout.score.shown;
        case HudElement::Time:
            return layout.time.shown;
        }
        return false;
    }

    InterfaceLayoutDialog* dialog_;
    int scale_ = 1;
    std::optional<HudElement> dragged_;
    // An index into layout_.variables; -1 means that no variable is being dragged.
    int draggedVariable_ = -1;
    QPoint grab_;
};

InterfaceLayoutDialog::InterfaceLayoutDialog(const ScreenSize& screen, const InterfaceLayout& layout,
                                             const GameVariables& variables, QWidget* parent)
    : QDialog(parent)
    , screen_(screen)
    , layout_(layout)
    , variables_(variables)
{
    // The score has its own line; a name the list lost (a hand-edited file)
    // would draw nothing in the game.
    auto& shown = layout_.variables;
    // Trims the dialog's own copy, so the caller's layout is untouched. It happens before the rows
    // and the picture are made, which then never meet a dropped name.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const ShownVariable& one) {
                                   return one.name == scoreVariableName()
                                       || std::none_of(variables_.begin(), variables_.end(),
                                                       [&](const GameVariable& v) { return v.name == one.name; });
                               }),
                shown.end());
    setWindowTitle(QStringLiteral("Интерфейс игры"));
    // The view's constructor takes its scale and fixed size from screen_, which must be set by
    // then.
    view_ = new HudScreenView(this);

    livesShown_ = new QCheckBox(QStringLiteral("&Жизни"), this);
    livesPlaced_ = new QCheckBox(QStringLiteral("в одном месте на всех уровнях"), this);
    livesPlaced_->setToolTip(QStringLiteral("Без отметки жизни стоят на своём обычном месте в левом верхнем углу; "
                                            "перетаскивание ставит отметку"));
    scoreShown_ = new QCheckBox(QStringLiteral("&Очки"), this);
    timeShown_ = new QCheckBox(QStringLiteral("&Время уровня"), this);
    timeShown_->setToolTip(QStringLiteral("Минуты и секунды с начала уровня"));
    scoreColour_ = new QPushButton(QStringLiteral("Цвет..."), this);
    scoreColour_->setToolTip(QStringLiteral("Цвет, которым игра пишет очки"));
    timeColour_ = new QPushButton(QStringLiteral("Цвет..."), this);
    timeColour_->setToolTip(QStringLiteral("Цвет, которым игра пишет время"));
    defaults_ = new QPushButton(QStringLiteral("Как по умолчанию"), this);
    defaults_->setToolTip(QStringLiteral("Жизни на обычном месте, очки, время и переменные не показываются"));
    variableChoice_ = new QComboBox(this);
    variableChoice_->setToolTip(QStringLiteral("Переменные игры, которых ещё нет на экране; их список — "
                                               "«Файл» > «Переменные игры…»"));
    showVariable_ = new QPushButton(QStringLiteral("&Показать"), this);
    showVariable_->setToolTip(QStringLiteral("Игра будет писать значение переменной числом"));
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Переменная:"), this));
    choice->addWidget(variableChoice_, 1);
    choice->addWidget(showVariable_);

    controls_ = new QGridLayout;
    controls_->addWidget(livesShown_, 0, 0);
    controls_->addWidget(livesPlaced_, 0, 1);
    controls_->addWidget(scoreShown_, 1, 0);
    controls_->addWidget(scoreColour_, 1, 1, Qt::AlignLeft);
    controls_->addWidget(timeShown_, 2, 0);
    controls_->addWidget(timeColour_, 2, 1, Qt::AlignLeft);
    // The variables' rows go between, from firstVariableRow on; the rows
    // they leave empty take no room.
    controls_->addLayout(choice, firstVariableRow + capacity::gameVariables, 0, 1, 2);
    controls_->addWidget(defaults_, firstVariableRow + capacity::gameVariables + 1, 0, 1, 2, Qt::AlignLeft);
    auto* note = new QLabel(QStringLiteral("Экран %1 x %2. Телефон пишет числа своим шрифтом: их размер на нём "
                                           "может немного отличаться.")
                                .arg(screen.width)
                                .arg(screen.height),
                            this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Да"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);

    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 0, Qt::AlignHCenter);
    column->addLayout(controls_);
    column->addWidget(note);
    column->addWidget(buttons);

    // Kept in a function member, which chooseColour calls. QColorDialog returns an invalid colour
    // when the user cancels, and a replacement should do the same.
    chooseColour_ = [](QWidget* parent, const QColor& current) {
        return QColorDialog::getColor(current, parent, QStringLiteral("Цвет"));
    };
    connect(livesShown_, &QCheckBox::toggled, this, [this](bool on) {
        layout_.livesShown = on;
        showLayout();
    });
    connect(livesPlaced_, &QCheckBox::toggled, this, [this](bool on) {
        // Placing them starts where the levels draw them.
        if (on && !layout_.livesPlaced) {
            // Before the tick elementRect showed the lives at this same position, so ticking the
            // box moves nothing on the picture. Unticking and ticking again brings them back here
            // from wherever they were dragged.
            layout_.livesX = levelLivesPosition.x();
            layout_.livesY = levelLivesPosition.y();
        }
        layout_.livesPlaced = on;
        showLayout();
    });
    connect(scoreShown_, &QCheckBox::toggled, this, [this](bool on) {
        layout_.score.shown = on;
        showLayout();
    });
    connect(timeShown_, &QCheckBox::toggled, this, [this](bool on) {
        layout_.time.shown = on;
        showLayout();
    });
    connect(scoreColour_, &QPushButton::clicked, this, [this] { chooseColour(layout_.score.colour); });
    connect(timeColour_, &QPushButton::clicked, this, [this] { chooseColour(layout_.time.colour); });
    connect(showVariable_, &QPushButton::clicked, this, [this] {
        const QString name = variableChoice_->currentText();
        if (name.isEmpty())
            return;
        // The position is worked out before the new variable joins the list, so it depends only on
        // what is already shown.
        const QPoint at = newShownVariablePosition(layout_, screen_);
        layout_.variables.push_back({name, at.x(), at.y(), 0xFF000000});
        makeVariableRows();
        showLayout();
    });
    connect(defaults_, &QPushButton::clicked, this, [this] {
        // Replaces the list of variables along with the rest, so the rows are rebuilt too; old
        // buttons would keep indexes into a list that has changed.
        layout_ = InterfaceLayout();
        makeVariableRows();
        showLayout();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    makeVariableRows();
    showLayout();
}

// colour refers into layout_, for a variable into an element of its vector, so no variable may be
// added or removed until the chooser returns. An invalid colour leaves the old one in place.
void InterfaceLayoutDialog::chooseColour(QRgb& colour)
{
    const QColor chosen = chooseColour_(this, QColor(colour));
    if (chosen.isValid())
        colour = chosen.rgb();
    showLayout();
}

// Rebuilds all the rows from layout_.variables and then refills the list of variables still to be
// shown. The buttons remember an index, so patching single rows would not do: with A, B and C
// shown, removing A moves B from 1 to 0, and B's old button would act on C.
void InterfaceLayoutDialog::makeVariableRows()
{
    // The clicked «Убрать» is among the old rows: they go once its signal is over.
    for (const VariableRow& row : variableRows_) {
        // These two widgets are the whole row: the colour and remove buttons are children of
        // row.buttons and are deleted with it.
        for (QWidget* widget : {static_cast<QWidget*>(row.name), row.buttons}) {
            controls_->removeWidget(widget);
            // deleteLater acts only once control is back in the event loop; until then a visible
            // old row would lie over the new one in the same place.
            widget->hide();
            widget->deleteLater();
        }
    }
    variableRows_.clear();
    // The names stand where the boxes' words do, the buttons under theirs.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, scoreShown_)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, scoreShown_);
    for (int i = 0; i < int(layout_.variables.size()); ++i) {
        const QString& name = layout_.variables[size_t(i)].name;
        auto* buttons = new QWidget(this);
        VariableRow row{new QLabel(name, this), buttons, new QPushButton(QStringLiteral("Цвет..."), buttons),
                        new QPushButton(QStringLiteral("Убрать"), buttons)};
        row.name->setContentsMargins(indent, 0, 0, 0);
        auto* line = new QHBoxLayout(buttons);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(row.colour);
        line->addWidget(row.remove);
        row.colour->setToolTip(QStringLiteral("Цвет, которым игра пишет «%1»").arg(name));
        row.remove->setToolTip(QStringLiteral("Игра больше не пишет «%1» на экране").arg(name));
        controls_->addWidget(row.name, firstVariableRow + i, 0);
        controls_->addWidget(row.buttons, firstVariableRow + i, 1, Qt::AlignLeft);
        connect(row.colour, &QPushButton::clicked, this, [this, i] { chooseColour(layout_.variables[size_t(i)].colour); });
        connect(row.remove, &QPushButton::clicked, this, [this, i] {
            layout_.variables.erase(layout_.variables.begin() + i);
            makeVariableRows();
            showLayout();
        });
        variableRows_.push_back(row);
    }
    variableChoice_->clear();
    // Starts at 1 because the first entry is the score, which has a line of its own; the
    // placeholder below likewise takes a list of one entry as having nothing else to show.
    for (size_t k = 1; k < variables_.size(); ++k) {
        const QString& name = variables_[k].name;
        if (std::none_of(layout_.variables.begin(), layout_.variables.end(),
                         [&](const ShownVariable& shown) { return shown.name == name; }))
            variableChoice_->addItem(name);
    }
    const bool more = variableChoice_->count() > 0;
    variableChoice_->setEnabled(more);
    showVariable_->setEnabled(more);
    // With a placeholder the list chooses no item by itself.
    variableChoice_->setCurrentIndex(more ? 0 : -1);
    // Seen only when the index is -1. The text tells apart the two reasons for an empty choice:
    // the game has no variables besides the score, or all of them are on the screen already.
    variableChoice_->setPlaceholderText(variables_.size() <= 1
                                            ? QStringLiteral("кроме очков, нет: «Файл» > «Переменные игры…»")
                                            : QStringLiteral("все уже на экране"));
}

// The element's box in phone pixels, measured on the sample texts. Painting, hit tests and moves
// all use it, so they agree on place and size. It is answered for hidden elements as well.
QRect InterfaceLayoutDialog::elementRect(HudElement element) const
{
    const QFontMetrics metrics(phoneFont());
    switch (element) {
    case HudElement::Lives: {
        const QPoint at = layout_.livesPlaced ? QPoint(layout_.livesX, layout_.livesY) : levelLivesPosition;
        // Three marks with two gaps of 2 pixels: for a mark of width w that is 3 * (w + 2) - 2 =
        // 3w + 4. The subtraction drops the gap after the last mark; paintEvent steps by the same
        // w + 2.
        return QRect(at, QSize(sampleLives * (lifeMarkSize.width() + 2) - 2, lifeMarkSize.height()));
    }
    case HudElement::Score:
        return QRect(QPoint(layout_.score.x, layout_.score.y),
                     QSize(metrics.horizontalAdvance(sampleScore), metrics.height()));
    case HudElement::Time:
        return QRect(QPoint(layout_.time.x, layout_.time.y),
                     QSize(metrics.horizontalAdvance(timeText(sampleTime)), metrics.height()));
    }
    return QRect();
}

QRect InterfaceLayoutDialog::variableRect(int i) const
{
    // An index out of range gives an empty rectangle, which contains no point and so can't be hit.
    if (i < 0 || i >= int(layout_.variables.size()))
        return QRect();
    const QFontMetrics metrics(phoneFont());
    const ShownVariable& shown = layout_.variables[size_t(i)];
    return QRect(QPoint(shown.x, shown.y), QSize(metrics.horizontalAdvance(sampleVariable), metrics.height()));
}

// Null when no row has this index. The pointer should not be kept: the next makeVariableRows
// deletes the buttons of all rows and makes new ones.
QPushButton* InterfaceLayoutDialog::variableColourButton(int i) const
{
    return i >= 0 && i < int(variableRows_.size()) ? variableRows_[size_t(i)].colour : nullptr;
}

QPushButton* InterfaceLayoutDialog::removeVariableButton(int i) const
{
    return i >= 0 && i < int(variableRows_.size()) ? variableRows_[size_t(i)].remove : nullptr;
}

QWidget* InterfaceLayoutDialog::screenView() const
{
    return view_;
}

int InterfaceLayoutDialog::scale() const
{
    return view_->scale();
}

QCheckBox* InterfaceLayoutDialog::shownBox(HudElement element) const
{
    switch (element) {
    case HudElement::Lives:
        return livesShown_;
    case HudElement::Score:
        return scoreShown_;
    case HudElement::Time:
        return timeShown_;
    }
    return nullptr;
}

QPushButton* InterfaceLayoutDialog::colourButton(HudElement element) const
{
    // The lives have no colour to choose, so they get a null pointer.
    return element == HudElement::Score ? scoreColour_ : element == HudElement::Time ? timeColour_ : nullptr;
}

// topLeft is in phone pixels and may lie off the screen, so moveElement also gets the element's
// size and the screen. It may change more than the coordinates; showLayout then brings the boxes
// into line, such as the tick that a drag of the lives sets.
void InterfaceLayoutDialog::moveTo(HudElement element, QPoint topLeft)
{
    moveElement(layout_, element, topLeft, elementRect(element).size(), screen_);
    showLayout();
}

// i must be the index of a shown variable, as the view's hit test supplies. keepOnScreen adjusts
// the corner first, and only its answer is stored, so a drag past the edge doesn't leave the
// pointer's raw position in the layout.
void InterfaceLayoutDialog::moveVariableTo(int i, QPoint topLeft)
{
    const QPoint at = keepOnScreen(topLeft, variableRect(i).size(), screen_);
    layout_.variables[size_t(i)].x = at.x();
    layout_.variables[size_t(i)].y = at.y();
    showLayout();
}

void InterfaceLayoutDialog::showLayout()
{
    // Without the blockers setChecked would emit toggled, whose handlers write to layout_ and call
    // showLayout again while the boxes are only partly updated.
    const QSignalBlocker b1(livesShown_), b2(livesPlaced_), b3(scoreShown_), b4(timeShown_);
    livesShown_->setChecked(layout_.livesShown);
    livesPlaced_->setChecked(layout_.livesPlaced);
    // Placing matters only for lives that are shown. The box is disabled but keeps its tick, so
    // hiding the lives does not lose the choice.
    livesPlaced_->setEnabled(layout_.livesShown);
    scoreShown_->setChecked(layout_.score.shown);
    timeShown_->setChecked(layout_.time.shown);
    scoreColour_->setEnabled(layout_.score.shown);
    timeColour_->setEnabled(layout_.time.shown);
    paintSwatch(scoreColour_, layout_.score.colour);
    paintSwatch(timeColour_, layout_.time.colour);
    // Stops at the shorter of the two lists, so neither is read past its end if their lengths
    // differ.
    for (size_t i = 0; i < variableRows_.size() && i < layout_.variables.size(); ++i)
        paintSwatch(variableRows_[i].colour, layout_.variables[i].colour);
    view_->update();
}

} // namespace karvento
