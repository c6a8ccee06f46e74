#include "codegen/ui/compile_error_list.h"

#include "model/errors.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace karvento {

namespace {
constexpr int levelRole = Qt::UserRole;
constexpr int rowRole = Qt::UserRole + 1;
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
    connect(list_, &QListWidget::itemDoubleClicked, this, &CompileErrorList::open);
    // Enter on a line does what a double click does.
    connect(list_, &QListWidget::itemActivated, this, &CompileErrorList::open);
    clear();
}

bool CompileErrorList::showFailure(const Project& project, const ProgramFolder& folder, const QString& message)
{
    std::vector<CompileProblem> problems;
    try {
        problems = compileProblems(project, folder, message);
    } catch (const KarventoError&) {
        // Tracing only helps; the error box still has the whole message.
    }
    showProblems(problems);
    return !problems.empty();
}

void CompileErrorList::showProblems(const std::vector<CompileProblem>& problems)
{
    list_->clear();
    for (const CompileProblem& problem : problems) {
        auto* item = new QListWidgetItem(problem.text, list_);
        item->setData(levelRole, problem.level);
        item->setData(rowRole, problem.row);
        item->setToolTip(problem.level > 0 ? QStringLiteral("Двойной щелчок — открыть уровень %1 в редакторе событий")
                                                 .arg(problem.level)
                                           : problem.text);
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
    const int level = item ? item->data(levelRole).toInt() : 0;
    if (level > 0)
        emit rowRequested(level, item->data(rowRole).toInt());
}

} // namespace karvento
