#include "codegen/ui/convert_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace karvento {

namespace {
constexpr int margin = 4;
}

ConvertDialog::ConvertDialog(QWidget* parent, const QStringList& notices)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Конвертирование проекта"));
    setFixedSize(417, 69);

    const QString message = QStringLiteral("Конвертирование успешно завершено");
    label_ = new QLabel(message, this);
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(19);
    font.setBold(true);
    // Where only a wider font is installed the message would be cut off at the
    // dialog's edges; a smaller size keeps it whole.
    const int room = width() - 2 * margin;
    while (font.pixelSize() > 10 && QFontMetrics(font).horizontalAdvance(message) > room)
        font.setPixelSize(font.pixelSize() - 1);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label_->setPalette(palette);
    label_->setAlignment(Qt::AlignCenter);
    // Clicks on the label reach the dialog, which closes on any click.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(label_);

    if (!notices.isEmpty()) {
        notices_ = new QLabel(notices.join(QStringLiteral("\n\n")), this);
        notices_->setWordWrap(true);
        notices_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(notices_);
        // The message keeps its place at the top; the dialog grows downwards for the notices.
        constexpr int wideEnough = 537;
        label_->setFixedHeight(69 - 2 * margin);
        const int textWidth = wideEnough - 2 * margin;
        setFixedSize(wideEnough, 69 + layout->spacing() + notices_->heightForWidth(textWidth));
    }
}

void ConvertDialog::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

} // namespace karvento
