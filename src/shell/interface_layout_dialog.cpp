/*
 * Lets the user place lives, score and level time on a picture of the phone's screen and choose
 * what is shown and in which colour. The dialog owns the layout being edited; the view paints from
 * it and sends drags back through moveTo. Each handler changes layout_ and then calls showLayout,
 * which brings the boxes, buttons and picture in line with it. elementRect gives both the painted
 * place and the area that can be grabbed, in phone pixels. The caller reads the layout only after
 * acceptance, so a cancel changes nothing in the project.
 */
#include "shell/interface_layout_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace karvento {

namespace {
// The game shows a few lives; the window shows three as an example.
constexpr int sampleLives = 3;
// The samples are used for painting and for measuring in elementRect; a different text in one of
// the two would make the grab area miss the number.
const QString sampleScore = QStringLiteral("1250");
const int sampleTime = 83 * 1000;

QFont phoneFont()
{
    // Close to the small system font of the phones the games are made for.
    QFont font(QStringLiteral("DejaVu Sans"));
    // Phone pixels, not screen pixels: the view's painter enlarges the text along with everything
    // else, while elementRect measures it unscaled.
    font.setPixelSize(12);
    return font;
}

void paintSwatch(QPushButton* button, QRgb colour)
{
    QPixmap swatch(14, 14);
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
        // The largest whole factor that fits 480 x 640, held between 1 and 3. A 240 x 320 screen
        // gives 2, a 176 x 208 one min(2, 3) = 2, and 128 x 160 gives min(3, 4) = 3. The inner max
        // keeps a zero size from dividing by zero.
        scale_ = std::clamp(std::min(480 / std::max(1, screen.width), 640 / std::max(1, screen.height)), 1, 3);
        // The extra 2 leave a frame one pixel wide on each side; paintEvent and phonePoint both
        // allow for it with their offset of 1.
        setFixedSize(screen.width * scale_ + 2, screen.height * scale_ + 2);
        setToolTip(QStringLiteral("Перетащите жизни, очки или время туда, где игра должна их рисовать"));
    }
    int scale() const { return scale_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::darkGray);
        // Must come before the scaling: after it, the frame's one pixel would be enlarged as well.
        // From here on all coordinates are phone pixels.
        p.translate(1, 1);
        p.scale(scale_, scale_);
        const ScreenSize& screen = dialog_->screen_;
        p.fillRect(0, 0, screen.width, screen.height, Qt::white);
        const InterfaceLayout& layout = dialog_->layout_;
        if (layout.livesShown) {
            const QRect lives = dialog_->elementRect(HudElement::Lives);
            // Marks stand 2 pixels apart, the same step elementRect uses for the width of the
            // whole row.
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
        if (dragged_) {
            // A width of 0 is a cosmetic pen: the dashes stay one screen pixel wide at any scale.
            p.setPen(QPen(QColor(0, 120, 215), 0, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            // drawRect strokes its right and bottom lines one pixel outside the given rectangle;
            // taking 1 off keeps the frame on the element.
            p.drawRect(dialog_->elementRect(*dragged_).adjusted(0, 0, -1, -1));
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = phonePoint(event->position().toPoint());
        // The numbers lie over the lives when they overlap: they are tried first.
        for (HudElement element : {HudElement::Time, HudElement::Score, HudElement::Lives}) {
            if (shown(element) && dialog_->elementRect(element).contains(at)) {
                dragged_ = element;
                // Remembers where inside the element it was gripped, so it does not jump to the
                // pointer. Pressed at (25, 14) with its corner at (20, 10), grab_ is (5, 4);
                // moving to (60, 50) puts the corner at (55, 46).
                grab_ = at - dialog_->elementRect(element).topLeft();
                update();
                return;
            }
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Moves come through the dialog, which changes the layout and repaints; the view keeps no
        // position of its own.
        if (dragged_)
            dialog_->moveTo(*dragged_, phonePoint(event->position().toPoint()) - grab_);
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        dragged_.reset();
        update();
    }

private:
    QPoint phonePoint(QPoint widgetPoint) const
    {
        // Takes off the frame and divides by the scale: at scale 2 the widget's x of 101 is phone
        // pixel 50.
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
    QPoint grab_;
};

// Works on its own copy of the layout, and screen_ is set before the body runs because the view
// reads it for its size. The closing showLayout needs every control and the view, so it stays
// last.
InterfaceLayoutDialog::InterfaceLayoutDialog(const ScreenSize& screen, const InterfaceLayout& layout, QWidget* parent)
    : QDialog(parent)
    , screen_(screen)
    , layout_(layout)
{
    setWindowTitle(QStringLiteral("Интерфейс игры"));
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
    defaults_->setToolTip(QStringLiteral("Жизни на обычном месте, очки и время не показываются"));

    auto* controls = new QGridLayout;
    controls->addWidget(livesShown_, 0, 0);
    controls->addWidget(livesPlaced_, 0, 1);
    controls->addWidget(scoreShown_, 1, 0);
    controls->addWidget(scoreColour_, 1, 1, Qt::AlignLeft);
    controls->addWidget(timeShown_, 2, 0);
    controls->addWidget(timeColour_, 2, 1, Qt::AlignLeft);
    controls->addWidget(defaults_, 3, 0, 1, 2, Qt::AlignLeft);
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
    column->addLayout(controls);
    column->addWidget(note);
    column->addWidget(buttons);

    // The colour buttons call this member at the moment of the click, so a chooser put here later
    // takes effect for both of them.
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
            // Without this the lives would jump to whatever coordinates the layout still held.
            // Coordinates stored earlier are overwritten when the box is ticked again.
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
    // Takes the number by reference and changes it inside layout_. A cancelled colour dialog
    // returns an invalid colour, and the old one stays.
    const auto chooseFor = [this](HudNumber& number) {
        const QColor chosen = chooseColour_(this, QColor(number.colour));
        if (chosen.isValid())
            number.colour = chosen.rgb();
        showLayout();
    };
    connect(scoreColour_, &QPushButton::clicked, this, [this, chooseFor] { chooseFor(layout_.score); });
    connect(timeColour_, &QPushButton::clicked, this, [this, chooseFor] { chooseFor(layout_.time); });
    connect(defaults_, &QPushButton::clicked, this, [this] {
        // Replaces the whole layout, colours and positions included, not just the three marks.
        layout_ = InterfaceLayout();
        showLayout();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showLayout();
}

// Gives the place in phone pixels, whether or not the element is shown; callers check that
// themselves.
QRect InterfaceLayoutDialog::elementRect(HudElement element) const
{
    const QFontMetrics metrics(phoneFont());
    switch (element) {
    case HudElement::Lives: {
        const QPoint at = layout_.livesPlaced ? QPoint(layout_.livesX, layout_.livesY) : levelLivesPosition;
        // Three marks with gaps of 2 between them and none behind the last: marks 10 wide would
        // give 3 * 12 - 2 = 34.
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

// The lives have no colour to choose, so they give null.
QPushButton* InterfaceLayoutDialog::colourButton(HudElement element) const
{
    return element == HudElement::Score ? scoreColour_ : element == HudElement::Time ? timeColour_ : nullptr;
}

// Hands over the element's present size and the screen along with the wanted corner; the layout
// then holds what moveElement wrote, which may differ from topLeft. showLayout follows so that the
// boxes show any mark the move changed.
void InterfaceLayoutDialog::moveTo(HudElement element, QPoint topLeft)
{
    moveElement(layout_, element, topLeft, elementRect(element).size(), screen_);
    showLayout();
}

void InterfaceLayoutDialog::showLayout()
{
    // Without the blockers, a box changed here would fire its toggled handler, which calls
    // showLayout again in the middle of this pass. They release the signals when the method ends.
    const QSignalBlocker b1(livesShown_), b2(livesPlaced_), b3(scoreShown_), b4(timeShown_);
    livesShown_->setChecked(layout_.livesShown);
    livesPlaced_->setChecked(layout_.livesPlaced);
    // Controls that have no effect while their element is hidden are greyed out, but keep their
    // value for when it is shown again.
    livesPlaced_->setEnabled(layout_.livesShown);
    scoreShown_->setChecked(layout_.score.shown);
    timeShown_->setChecked(layout_.time.shown);
    scoreColour_->setEnabled(layout_.score.shown);
    timeColour_->setEnabled(layout_.time.shown);
    paintSwatch(scoreColour_, layout_.score.colour);
    paintSwatch(timeColour_, layout_.time.colour);
    view_->update();
}

} // namespace karvento
