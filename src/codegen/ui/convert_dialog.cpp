#include "codegen/ui/convert_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TfmConvert::TfmConvert(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Конвертирование проекта"));
    setFixedSize(417, 69);

    label_ = new QLabel(QStringLiteral("Конвертирование успешно завершено"), this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(19);
    font.setBold(true);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    label_->setPalette(palette);
    label_->setAlignment(Qt::AlignCenter);
    // Clicks on the label reach the dialog, which closes on any click.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
}

void TfmConvert::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}
