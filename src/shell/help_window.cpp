/*
 * Shows the built-in guide with a tree of its sections and steps and a search over its text. The
 * browser and the tree are filled from the same Markdown, and each tree item carries the titles by
 * which showHeading finds its place in the rendered document. Typing in the search field marks
 * every match and goes to the first; further searches move on from the browser's text cursor. That
 * cursor is the shared state: choosing a heading moves it too, so the next search continues from
 * there.
 */
#include "shell/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace karvento {

namespace {

constexpr int headingRole = Qt::UserRole;     // the section's title
constexpr int stepRole = Qt::UserRole + 1;    // the step's title, empty for a section

// The cursor at text, searched from from on; null when it is not there.
QTextCursor found(const QTextDocument& document, const QString& text, const QTextCursor& from)
{
    return document.find(text, from, QTextDocument::FindCaseSensitively);
}

} // namespace

// When the resource cannot be opened, the apology becomes the guide's text. It holds no heading,
// so the contents tree stays empty.
QString guideText()
{
    QFile guide(QStringLiteral(":/help/guide.md"));
    if (!guide.open(QIODevice::ReadOnly))
        return QStringLiteral("Руководство не найдено в программе.");
    return QString::fromUtf8(guide.readAll());
}

// Goes line by line: "### Проект" opens a section "Проект", and "1. **Меню.** Далее" adds the step
// "Меню." to the section opened last. A numbered line before the first heading has no section to
// join and is dropped. Four or more # signs do not count as a heading.
QList<GuideHeading> guideContents(const QString& markdown)
{
    static const QRegularExpression heading(QStringLiteral("^#{1,3}\\s+(.+?)\\s*$"));
    static const QRegularExpression step(QStringLiteral("^\\d+\\.\\s+\\*\\*(.+?)\\*\\*"));
    QList<GuideHeading> contents;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch h = heading.match(line); h.hasMatch())
            contents.append({h.captured(1), {}});
        else if (const QRegularExpressionMatch s = step.match(line); s.hasMatch() && !contents.isEmpty())
            contents.last().steps << s.captured(1);
    }
    return contents;
}

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Руководство — Karvento"));
    // Read beside the editors, never in their way.
    setModal(false);
    resize(960, 660);
    auto* layout = new QVBoxLayout(this);

    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("guideSearch"));
    search_->setPlaceholderText(QStringLiteral("Найти в руководстве (Ctrl+F)"));
    search_->setToolTip(QStringLiteral("Enter или F3 — следующее место, Shift+Enter или Shift+F3 — предыдущее"));
    search_->setClearButtonEnabled(true);
    searchResult_ = new QLabel(this);
    searchRow->addWidget(new QLabel(QStringLiteral("Поиск:"), this));
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(searchResult_);
    layout->addLayout(searchRow);

    auto* splitter = new QSplitter(this);
    contents_ = new QTreeWidget(splitter);
    contents_->setObjectName(QStringLiteral("guideContents"));
    contents_->setHeaderLabel(QStringLiteral("Содержание"));
    browser_ = new QTextBrowser(splitter);
    browser_->setObjectName(QStringLiteral("guide"));
    browser_->setOpenExternalLinks(true);
    const QString text = guideText();
    browser_->setMarkdown(text);
    for (const GuideHeading& heading : guideContents(text)) {
        auto* section = new QTreeWidgetItem(contents_, {heading.title});
        section->setData(0, headingRole, heading.title);
        for (const QString& step : heading.steps) {
            auto* item = new QTreeWidgetItem(section, {step});
            // A step carries its section's title as well: showHeading finds the section first and
            // looks for the step from there.
            item->setData(0, headingRole, heading.title);
            item->setData(0, stepRole, step);
        }
    }
    contents_->expandAll();
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // Together these make up the 960 of the window's width; when the window grows, the stretch
    // factor gives the extra room to the text.
    splitter->setSizes({240, 720});
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);

    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { showHeading(item); });
    connect(search_, &QLineEdit::textChanged, this, [this] {
        // Typing searches from the top, as the words grow.
        browser_->moveCursor(QTextCursor::Start);
        // Comes after the cursor went to the start. Had it stayed on the match for "т", typing
        // "те" would search on from behind that match and miss the same place. With an emptied
        // field this call just clears the marks and the count.
        markMatches();
        if (!search_->text().trimmed().isEmpty())
            findNext();
    });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    auto* focusSearch = new QShortcut(QKeySequence::Find, this);
    connect(focusSearch, &QShortcut::activated, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { findNext(); });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this, [this] { findNext(true); });
    auto* previousByEnter = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Return), search_);
    // Limits Shift+Enter to the search field while it has the focus; the other shortcuts work
    // anywhere in the window.
    previousByEnter->setContext(Qt::WidgetShortcut);
    connect(previousByEnter, &QShortcut::activated, this, [this] { findNext(true); });
}

// The section (or step) at the top of the browser.
void HelpWindow::showHeading(QTreeWidgetItem* item)
{
    // The tree reports a null item when no item is current any more.
    if (!item)
        return;
    QTextDocument* document = browser_->document();
    // The heading's own block: its words may stand in the text before it too.
    QTextCursor at;
    const QString title = item->data(0, headingRole).toString();
    // Looks only at blocks the Markdown import gave a heading level, and stops at the first whose
    // text equals the title.
    for (QTextBlock block = document->begin(); block.isValid() && at.isNull(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text().trimmed() == title)
            at = QTextCursor(block);
    const QString step = item->data(0, stepRole).toString();
    // Searches from the heading on, so the same words in an earlier section are passed over. A
    // step that is not found leaves the cursor null, and the view stays where it is.
    if (!at.isNull() && !step.isEmpty())
        at = found(*document, step, at);
    if (at.isNull())
        return;
    // Drops the selection left by the search, so the step's title is not shown selected like a
    // search match.
    at.clearSelection();
    browser_->setTextCursor(at);
    const QRectF block = document->documentLayout()->blockBoundingRect(at.block());
    // setTextCursor only brings the place into view, perhaps at the bottom edge; this puts the top
    // of its block at the top of the browser.
    browser_->verticalScrollBar()->setValue(static_cast<int>(block.top()));
}

// Every place of the search text shows marked; the current one selected.
void HelpWindow::markMatches()
{
    QList<QTextEdit::ExtraSelection> marks;
    const QString text = search_->text().trimmed();
    QTextDocument* document = browser_->document();
    if (!text.isEmpty()) {
        QTextCursor at(document);
        // Each search starts behind the match just found, so the loop moves forward and ends on a
        // null cursor. Matches do not overlap: "aa" in "aaaa" counts 2. Letter case is ignored, as
        // in findNext, so the count fits the places findNext visits.
        while (!(at = document->find(text, at)).isNull()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(QColor(255, 230, 120));
            marks << mark;
        }
    }
    // Extra selections are only painted over the text: the document and the browser's own cursor
    // stay untouched. An empty list removes the old marks.
    browser_->setExtraSelections(marks);
    searchResult_->setText(text.isEmpty() ? QString()
                           : marks.isEmpty() ? QStringLiteral("не найдено")
                                             : QStringLiteral("совпадений: %1").arg(marks.size()));
}

// Searches from the current selection: behind it going forward, before it going backward, so
// repeated calls step through the matches. If the guide has a single match, the search runs out,
// starts again from the edge and selects the same place, which still returns true.
bool HelpWindow::findNext(bool backward)
{
    const QString text = search_->text().trimmed();
    if (text.isEmpty())
        return false;
    QTextDocument* document = browser_->document();
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor at = document->find(text, browser_->textCursor(), flags);
    if (at.isNull()) {
        // Round past the end (or the beginning).
        QTextCursor edge(document);
        if (backward)
            edge.movePosition(QTextCursor::End);
        at = document->find(text, edge, flags);
    }
    if (at.isNull())
        return false;
    browser_->setTextCursor(at);
    browser_->ensureCursorVisible();
    return true;
}

} // namespace karvento
