/*
 * Builds the dialog shown when a conversion has succeeded. The constructor does nearly all the
 * work: it fits the message's font to a fixed width, then adds the labels for places and notices
 * when there is something to put in them, and the button last. Both ways of closing, the button
 * and a mouse release that reaches the dialog, end in accept.
 */
#include "codegen/ui/convert_dialog.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

namespace {
constexpr int margin = 4;
// The margins are taken off both sides: the label gets 417 - 8 = 409 pixels of width and 69 - 8 =
// 61 of height.
constexpr int messageWidth = 417;
constexpr int messageHeight = 69 - 2 * margin;

QString placesText(const ConvertedFiles& files)
{
    return QStringLiteral("Исходные тексты игры — в папке «%1»,\nрисунки — в папке «%2».\nФайлов игры: %3.")
        .arg(QDir::toNativeSeparators(files.sources), QDir::toNativeSeparators(files.pictures))
        .arg(files.files);
}
}

ConvertDialog::ConvertDialog(QWidget* parent, const QStringList& notices, const ConvertedFiles& files)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Конвертирование проекта"));

    const QString message = QStringLiteral("Конвертирование успешно завершено");
    label_ = new QLabel(message, this);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(19);
    font.setBold(true);
    // Where only a wider font is installed the message would be cut off at the
    // dialog's edges; a smaller size keeps it whole.
    const int room = messageWidth - 2 * margin;
    // Measures again after each step down from 19 pixels and stops at the first size that fits, or
    // at 10, below which it does not go even if the message is still too wide.
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(message) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label_->setPalette(palette);
    label_->setAlignment(Qt::AlignCenter);
    // Clicks on the label reach the dialog, which closes on any click.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);

    label_->setFixedSize(room, messageHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(label_);

    // With default ConvertedFiles the sources are empty, so the label is not made and
    // placesLabel() returns null. Notices work the same way, and callers must expect null from
    // both.
    if (!files.sources.isEmpty()) {
        places_ = new QLabel(placesText(files), this);
        places_->setWordWrap(true);
        // This label is not made transparent to the mouse as the other two are: it has to receive
        // the drag that selects a path for copying.
        places_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(places_);
    }
    if (!notices.isEmpty()) {
        notices_ = new QLabel(notices.join(QStringLiteral("\n\n")), this);
        notices_->setWordWrap(true);
        notices_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(notices_);
    }
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Wide enough for the message, and for a path or notice to wrap readably.
    setMinimumWidth(notices.isEmpty() && files.sources.isEmpty() ? messageWidth : 537);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
}

void ConvertDialog::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

} // namespace karvento
