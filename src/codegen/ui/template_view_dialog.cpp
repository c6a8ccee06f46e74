/*
 * Shows a file's text read-only with one line marked. The constructor builds the widgets once;
 * showFile can then be called repeatedly on the same window, replacing the text, the title, the
 * place line and the mark with those of the new file.
 */
#include "codegen/ui/template_view_dialog.h"

#include "files/line_file.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace karvento {

TemplateViewDialog::TemplateViewDialog(QWidget* parent)
    : QDialog(parent)
    , place_(new QLabel(this))
    , text_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("templateViewDialog"));
    place_->setWordWrap(true);
    place_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setReadOnly(true);
    // Read-only still lets the keys move the cursor and select for copying.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(place_);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(820, 560);
}

void TemplateViewDialog::showFile(const QString& path, int line)
{
    file_ = path;
    line_ = line;
    setWindowTitle(QStringLiteral("Шаблон «%1» — только просмотр").arg(QFileInfo(path).fileName()));
    QFile file(path);
    // The previous file's text is removed, so it cannot be taken for the one that failed to open.
    // file() and line() already name the new request.
    if (!file.open(QIODevice::ReadOnly)) {
        text_->clear();
        place_->setText(QStringLiteral("Не удалось прочитать файл «%1».").arg(path));
        return;
    }
    QString content = decodeWindows1251(file.readAll());
    // Leaves a single newline per line end, so that text blocks correspond to the file's lines.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(content);
    place_->setText(QStringLiteral("Файл «%1», строка %2. Здесь его можно только читать.").arg(path).arg(line));

    const QTextBlock block = text_->document()->findBlockByNumber(line - 1);
    QTextCursor cursor(block.isValid() ? block : text_->document()->firstBlock());
    text_->setTextCursor(cursor);
    QList<QTextEdit::ExtraSelection> marks;
    if (block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        // The cursor selects no characters, so this property is what stretches the colours over
        // the line's full width.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    // Set even when marks is empty, which takes away the mark left by an earlier call.
    text_->setExtraSelections(marks);
    text_->centerCursor();
}

} // namespace karvento
