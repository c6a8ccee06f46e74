/*
 * Runs a modal dialog that assembles an expression from token lists and shows its Java translation
 * as it changes. The builder and the line edit hold the same text and cursor: buttons and lists
 * change the builder and then showState copies it into the edit, while typing or moving the cursor
 * goes the other way through takeEdit. Both paths end in takeEdit, which refreshes the
 * translation. Acceptance goes through confirm, which lets only a valid expression out, and
 * openExpressionConstructor then writes it into the caller's field.
 */
#include "events/ui/expression_constructor_dialog.h"

#include "events/game_variable_words.h"

#include "events/ui/value_entry_dialogs.h"
#include "model/errors.h"
#include "files/program_folder.h"

#include <QCoreApplication>

#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace karvento {

namespace {

// Flattens the lists in tab order for the builder; a token found in two lists appears twice.
QStringList allTokens(const TokenLists& lists)
{
    QStringList tokens;
    for (const TokenList& list : lists.lists)
        for (const ListToken& entry : list.tokens)
            tokens << entry.token;
    return tokens;
}

// Builds one tab's two-column list. The token must stay in column 0, because insertion reads its
// text from there.
QTreeWidget* listView(const TokenList& list, QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setObjectName(list.fileName);
    view->setColumnCount(2);
    view->setHeaderLabels({QStringLiteral("Слово"), QStringLiteral("Пояснение")});
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    for (const ListToken& entry : list.tokens) {
        auto* item = new QTreeWidgetItem(view, {entry.token, entry.explanation});
        item->setToolTip(0, entry.explanation);
        item->setToolTip(1, entry.explanation);
    }
    view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // A preselected first row lets "Вставить" work before any click; an empty list has no current
    // item, and insertSelected then does nothing.
    if (view->topLevelItemCount() > 0)
        view->setCurrentItem(view->topLevelItem(0));
    return view;
}

QPushButton* button(const QString& caption, const QString& name, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Push buttons in a QDialog are auto-default otherwise, so Enter could press one of these.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ExpressionConstructorDialog::ExpressionConstructorDialog(const TokenLists& lists, const QString& text, QWidget* parent)
    : QDialog(parent)
    , builder_(text, allTokens(lists))
{
    setWindowTitle(QStringLiteral("Конструктор выражения"));
    resize(520, 460);
    auto* layout = new QVBoxLayout(this);

    // Reading problems are shown above the tabs and do not stop the dialog from opening with
    // whatever lists it got.
    if (!lists.problems.isEmpty()) {
        auto* problems = new QLabel(lists.problems.join(QLatin1Char('\n')), this);
        problems->setObjectName(QStringLiteral("problems"));
        problems->setWordWrap(true);
        problems->setStyleSheet(QStringLiteral("color: #a00000;"));
        layout->addWidget(problems);
    }

    tabs_ = new QTabWidget(this);
    for (const TokenList& list : lists.lists) {
        QTreeWidget* view = listView(list, tabs_);
        connect(view, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { insertToken(item->text(0)); });
        // The dialog filters each list's key presses itself, see eventFilter.
        view->installEventFilter(this);
        tabs_->addTab(view, list.title);
        tabs_->setTabToolTip(tabs_->count() - 1, list.fileName);
    }
    layout->addWidget(tabs_, 1);

    auto* row = new QHBoxLayout;
    auto* insert = button(QStringLiteral("Вставить"), QStringLiteral("insert"),
                          QStringLiteral("Вставить выбранное слово в место курсора (двойной щелчок или Enter в списке)"), this);
    auto* removeLast = button(QStringLiteral("Удалить последнее"), QStringLiteral("deleteLast"),
                              QStringLiteral("Убрать последнее слово выражения (Ctrl+Backspace)"), this);
    auto* clear = button(QStringLiteral("Очистить"), QStringLiteral("clear"), QStringLiteral("Стереть всё выражение"), this);
    connect(insert, &QPushButton::clicked, this, &ExpressionConstructorDialog::insertSelected);
    connect(removeLast, &QPushButton::clicked, this, &ExpressionConstructorDialog::deleteLastToken);
    connect(clear, &QPushButton::clicked, this, &ExpressionConstructorDialog::clearExpression);
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace), this);
    connect(shortcut, &QShortcut::activated, this, &ExpressionConstructorDialog::deleteLastToken);
    row->addWidget(insert);
    row->addWidget(removeLast);
    row->addWidget(clear);
    row->addStretch();
    layout->addLayout(row);

    layout->addWidget(new QLabel(QStringLiteral("Выражение:"), this));
    edit_ = new QLineEdit(text, this);
    edit_->setObjectName(QStringLiteral("expression"));
    // Both signals are needed: pressing Delete changes the text without moving the cursor, and a
    // click or arrow key moves the cursor without changing the text.
    connect(edit_, &QLineEdit::textEdited, this, [this] { takeEdit(); });
    connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { takeEdit(); });
    layout->addWidget(edit_);

    translation_ = new QLabel(this);
    translation_->setObjectName(QStringLiteral("translation"));
    translation_->setWordWrap(true);
    translation_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    translation_->setMinimumHeight(48);
    translation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(translation_);

    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] { confirm(); }));
    // Has to come after edit_ and translation_ are created, since it writes to both.
    showState();
    edit_->setFocus();
}

bool ExpressionConstructorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a list inserts its token; left to the dialog it would press "Да".
    if (event->type() == QEvent::KeyPress && qobject_cast<QTreeWidget*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key, Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString ExpressionConstructorDialog::expression() const { return builder_.text(); }

void ExpressionConstructorDialog::insertSelected()
{
    // With no tabs the current widget is null, the cast gives null too, and nothing is inserted.
    auto* view = qobject_cast<QTreeWidget*>(tabs_->currentWidget());
    if (view && view->currentItem())
        insertToken(view->currentItem()->text(0));
}

void ExpressionConstructorDialog::insertToken(const QString& token)
{
    builder_.insertToken(token);
    showState();
}

void ExpressionConstructorDialog::deleteLastToken()
{
    builder_.deleteLastToken();
    showState();
}

void ExpressionConstructorDialog::clearExpression()
{
    builder_.clear();
    showState();
}

// Copies the edit's text and cursor into the builder, so the next token goes where the user left
// the cursor, then shows either the translation or the error in red. A valid but empty translation
// reads "(пусто)".
void ExpressionConstructorDialog::takeEdit()
{
    builder_.setText(edit_->text(), edit_->cursorPosition());
    const ExpressionTranslation t = builder_.translation();
    translation_->setStyleSheet(t.valid ? QString() : QStringLiteral("color: #a00000;"));
    translation_->setText(t.valid ? QStringLiteral("На Java: ") + (t.java.isEmpty() ? QStringLiteral("(пусто)") : t.java) : t.error);
}

void ExpressionConstructorDialog::showState()
{
    {
        // setText moves the edit's cursor to the end. Unblocked, that would run takeEdit and
        // overwrite the builder's cursor before the next line reads it: with 5 characters and the
        // builder at 2, the cursor would land at 5.
        const QSignalBlocker block(edit_);
        edit_->setText(builder_.text());
        edit_->setCursorPosition(static_cast<int>(builder_.cursor()));
    }
    // The signals were blocked, so the translation has to be refreshed by hand.
    takeEdit();
}

void ExpressionConstructorDialog::confirm()
{
    // The same refusal as typing the text into the value field.
    const ExpressionTranslation t = builder_.translation();
    // An invalid expression shows its error and leaves the dialog open with the text intact.
    if (!t.valid) {
        showFieldError(this, t.error);
        return;
    }
    accept();
}

// Blocks until the dialog closes. On cancel the field keeps its text; field must not be null.
void openExpressionConstructor(QWidget* parent, QLineEdit* field)
{
    TokenLists lists;
    try {
        // An installed program fills a missing folder from the shipped data here too,
        // so lists deleted by the user come back on the next opening.
        lists = readTokenLists(ProgramFolder::locate(QCoreApplication::applicationDirPath()).lists());
    } catch (const KarventoError& e) {
        // The failed assignment leaves the lists empty, so the dialog still opens, with the
        // message on top and the variables as its one tab.
        lists.problems.append(e.message());
    }
    // The game's variables come from the project, not from a file: right after the values.
    lists.lists.insert(std::min<qsizetype>(1, lists.lists.size()), variablesTokenList());
    ExpressionConstructorDialog dialog(lists, field->text(), parent);
    if (dialog.exec() == QDialog::Accepted) {
        field->setText(dialog.expression());
        field->setFocus();
    }
}

} // namespace karvento
