/*
 * Shows the problems of a failed build as a list whose items lead to their places. showFailure
 * traces the message into problems, showProblems turns each into an item, and what open needs
 * later is stored in that item's data roles, so no copy of the problem vector is kept. Activating
 * an item reads the roles back: a template file comes before a level, and an item with neither
 * does nothing.
 */
#include "codegen/ui/compile_error_list.h"

#include "codegen/ui/template_view_dialog.h"
#include "model/errors.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace karvento {

namespace {
// Qt::UserRole is the first role Qt leaves to applications. The four must stay distinct, because a
// shared number would let one setData call overwrite another's value.
constexpr int levelRole = Qt::UserRole;
constexpr int rowRole = Qt::UserRole + 1;
constexpr int templateFileRole = Qt::UserRole + 2;
constexpr int templateLineRole = Qt::UserRole + 3;

// Tests the template before the level, in the same order as open. If the two orders differed, a
// problem with both a template and level 3 would promise one place and open the other.
QString whatDoubleClickDoes(const CompileProblem& problem)
{
    if (!problem.templateFile.isEmpty())
        return QStringLiteral("Двойной щелчок — показать шаблон на строке %1 (только просмотр)").arg(problem.templateLine);
    if (problem.level > 0)
        return QStringLiteral("Двойной щелчок — открыть уровень %1 в редакторе событий").arg(problem.level);
    return QString();
}
} // namespace

CompileErrorList::CompileErrorList(QWidget* parent)
    : QWidget(parent)
    , heading_(new QLabel(this))
    , list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("compileErrorList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(heading_);
    layout->addWidget(list_);
    list_->setWordWrap(true);
    list_->setAlternatingRowColors(true);
    // Activation is the double click (or the single one where the desktop is
    // set so) and Enter alike; listening to the double click too would open
    // the place twice.
    connect(list_, &QListWidget::itemActivated, this, &CompileErrorList::open);
    // Goes through showProblems with no problems, so the heading has its text from the start;
    // heading_ and list_ must exist by now.
    clear();
}

bool CompileErrorList::showFailure(const Project& project, const ProgramFolder& folder, const QString& message,
                                   const RowQuoting& quoting)
{
    std::vector<CompileProblem> problems;
    try {
        problems = compileProblems(project, folder, message, quoting);
    } catch (const KarventoError&) {
        // Tracing only helps; the error box still has the whole message.
    }
    // Also reached after a caught error. The vector is then empty, so rows of an earlier build are
    // removed and the result is false.
    showProblems(problems);
    return !problems.empty();
}

void CompileErrorList::showProblems(const std::vector<CompileProblem>& problems)
{
    list_->clear();
    for (const CompileProblem& problem : problems) {
        // Passing list_ appends the item and gives the list ownership of it; list_->clear() above
        // deletes the items of the previous call.
        auto* item = new QListWidgetItem(problem.text, list_);
        item->setData(levelRole, problem.level);
        item->setData(rowRole, problem.row);
        item->setData(templateFileRole, problem.templateFile);
        item->setData(templateLineRole, problem.templateLine);
        QString tip = problem.original.isEmpty()
            ? problem.text
            : QStringLiteral("Сообщение компилятора:\n%1").arg(problem.original);
        if (const QString hint = whatDoubleClickDoes(problem); !hint.isEmpty())
            tip += QStringLiteral("\n\n") + hint;
        item->setToolTip(tip);
    }
    heading_->setText(problems.empty() ? QStringLiteral("Ошибок компиляции нет.")
                                       : QStringLiteral("Игра не скомпилировалась, ошибок: %1. Двойной щелчок по "
                                                        "строке открывает её место.")
                                             .arg(problems.size()));
}

void CompileErrorList::clear()
{
    showProblems({});
}

void CompileErrorList::open(QListWidgetItem* item)
{
    if (!item)
        return;
    if (const QString file = item->data(templateFileRole).toString(); !file.isEmpty()) {
        // Not modal: the list stays usable beside it, and one window serves every template line.
        if (!templateView_) {
            templateView_ = new TemplateViewDialog(window());
            // Closing the window deletes it and the QPointer turns null, so the next activation
            // builds a new one instead of using a dead pointer.
            templateView_->setAttribute(Qt::WA_DeleteOnClose);
        }
        templateView_->showFile(file, item->data(templateLineRole).toInt());
        templateView_->show();
        templateView_->raise();
        templateView_->activateWindow();
        return;
    }
    const int level = item->data(levelRole).toInt();
    // Level 0 stands for no level and sends nothing, while row 0 is a valid value and is passed
    // on.
    if (level > 0)
        emit rowRequested(level, item->data(rowRole).toInt());
}

} // namespace karvento
