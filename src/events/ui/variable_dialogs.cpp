/*
 * Lets the user give a value to a game variable, compare it with a value, or edit the whole list
 * of variables. VariableValueDialog serves the first two: whether its relation box exists decides
 * both its layout and which results confirm() fills. GameVariablesDialog keeps the list nowhere
 * but in its table: addRow writes a line, edited() reads all lines back, and the check on "Да"
 * works on what edited() returns. Each line carries the index its variable had when the dialog
 * opened, or -1 for a new one, so a renamed or moved variable can still be traced.
 */
#include "events/ui/variable_dialogs.h"

#include "events/ui/value_entry_dialogs.h"
#include "events/value_dialogs.h"
#include "model/errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace karvento {

VariableValueDialog::VariableValueDialog(bool withRelation, QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Переменная"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    variable_ = new QComboBox(this);
    variable_->addItems(knownVariableNames());
    form->addRow(QStringLiteral("переменная"), variable_);
    // relation_ stays null without a relation, and confirm() tests exactly that to choose its
    // branch.
    if (withRelation) {
        relation_ = new QComboBox(this);
        // The caption is what the user sees; the sign travels as the item's data, so confirm()
        // need not look it up by position.
        for (const Relation& r : relations())
            relation_->addItem(QString::fromUtf8(r.caption), QString::fromUtf8(r.sign));
        form->addRow(QStringLiteral("сравнение"), relation_);
    }
    value_ = new QLineEdit(this);
    form->addRow(QStringLiteral("значение"), value_);
    layout->addLayout(form);
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] { confirm(); }));
}

// In the comparison branch V and W are left alone, in the other one partText and partCode are. The
// comparison parts begin with the sign, as in "==5", and do not contain the variable's name, which
// is handed over in variable. Results are to be read only after the dialog was accepted.
void VariableValueDialog::confirm()
{
    try {
        variable = variable_->currentText();
        if (relation_) {
            const ComparisonParts parts = compareOne(relation_->currentData().toString(), value_->text());
            partText = parts.partText;
            partCode = parts.partCode;
        } else {
            const EnteredValue entered = enterValue(value_->text());
            V = entered.typed;
            W = entered.translated;
        }
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

namespace {
// The order has to match the header labels set in the constructor, since cells are written and
// read by these numbers.
enum Column { NameColumn, StartColumn, KeptColumn };
// A role of its own keeps the original index with the name cell without touching its text.
constexpr int originalRole = Qt::UserRole + 1;
} // namespace

GameVariablesDialog::GameVariablesDialog(const GameVariables& variables, QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Переменные игры"));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 3, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Имя"), QStringLiteral("Начальное значение"), QStringLiteral("Между уровнями")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    // The position in the given list becomes the line's original index, so the first variable gets
    // 0, which addRow treats specially.
    for (size_t i = 0; i < variables.size(); ++i)
        addRow(variables[i], static_cast<int>(i));
    layout->addWidget(table_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Добавить"), this);
    auto* remove = new QPushButton(QStringLiteral("Удалить"), this);
    connect(add, &QPushButton::clicked, this, &GameVariablesDialog::addLine);
    connect(remove, &QPushButton::clicked, this, &GameVariablesDialog::removeLine);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] {
        // The names are checked here, so the list comes back only when it can be kept.
        try {
            QStringList names;
            const std::vector<EditedVariable> lines = edited();
            for (size_t i = 1; i < lines.size(); ++i) {
                const QString problem = variableNameProblem(lines[i].variable.name, names);
                if (!problem.isEmpty())
                    throw KarventoError(problem);
                names.append(lines[i].variable.name);
            }
            accept();
        } catch (const KarventoError& e) {
            showFieldError(this, e.message());
        }
    }));
    resize(480, 360);
}

// Appends a line at the bottom. original is the index in the list the dialog was opened with, or
// -1 for a line added here; 0 marks the line whose name is locked.
void GameVariablesDialog::addRow(const GameVariable& variable, int original)
{
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* name = new QTableWidgetItem(variable.name);
    name->setData(originalRole, original);
    if (original == 0)
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    table_->setItem(row, NameColumn, name);
    auto* start = new QSpinBox(table_);
    // The range comes before the value: a new spin box allows 0 to 99 and would turn a start of
    // 250 into 99.
    start->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    start->setValue(variable.start);
    table_->setCellWidget(row, StartColumn, start);
    auto* kept = new QTableWidgetItem(QStringLiteral("сохранять"));
    // Replacing the flags, rather than adding to them, leaves the cell tickable while its text
    // cannot be edited.
    kept->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    kept->setCheckState(variable.kept ? Qt::Checked : Qt::Unchecked);
    table_->setItem(row, KeptColumn, kept);
}

void GameVariablesDialog::addLine()
{
    if (table_->rowCount() >= capacity::gameVariables) {
        showFieldError(this, QStringLiteral("В игре может быть не больше %1 переменных.").arg(capacity::gameVariables));
        return;
    }
    // A free name to start from: «переменная1», «переменная2», ...
    QStringList names;
    for (const EditedVariable& e : edited())
        names.append(e.variable.name);
    int n = 1;
    // Takes the lowest free number: with «переменная1» and «переменная3» in the table the new line
    // is «переменная2».
    while (names.contains(QStringLiteral("переменная%1").arg(n)))
        ++n;
    addRow(GameVariable{QStringLiteral("переменная%1").arg(n), 0, false}, -1);
    // The new line becomes the current one, so it is also the one removeLine() would take.
    table_->setCurrentCell(table_->rowCount() - 1, NameColumn);
}

void GameVariablesDialog::removeLine()
{
    const int row = table_->currentRow();
    // The score stays.
    if (row > 0)
        table_->removeRow(row);
}

// Rebuilds the list from the cells on every call. Originals stay with their lines: after the third
// of four lines is removed, they read 0, 1, 3, and the gap shows which variable went.
std::vector<EditedVariable> GameVariablesDialog::edited() const
{
    std::vector<EditedVariable> lines;
    for (int row = 0; row < table_->rowCount(); ++row) {
        EditedVariable e;
        const QTableWidgetItem* name = table_->item(row, NameColumn);
        // Names are trimmed here, so the check on "Да" and the caller see the same text.
        e.variable.name = name ? name->text().trimmed() : QString();
        e.original = name ? name->data(originalRole).toInt() : -1;
        if (const auto* start = qobject_cast<const QSpinBox*>(table_->cellWidget(row, StartColumn)))
            e.variable.start = start->value();
        const QTableWidgetItem* kept = table_->item(row, KeptColumn);
        e.variable.kept = kept && kept->checkState() == Qt::Checked;
        lines.push_back(e);
    }
    return lines;
}

} // namespace karvento
