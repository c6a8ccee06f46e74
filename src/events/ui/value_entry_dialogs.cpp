/*
 * Builds the dialogs that take a value or a comparison, along with the title, error box, field and
 * button row that other dialogs share. Each constructor puts together its fields and a button row
 * whose OK handler is the dialog's own confirm(). confirm() hands the raw texts to compareOne,
 * compareTwo or enterValue, copies the result into the public members and calls accept(). Those
 * functions throw KarventoError for a text they refuse; the handler shows its message and the
 * dialog stays open. The public results are therefore meaningful only after the dialog was
 * accepted.
 */
#include "events/ui/value_entry_dialogs.h"

#include "events/ui/expression_constructor_dialog.h"
#include "events/value_dialogs.h"
#include "model/errors.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace karvento {

void showFieldError(QWidget* parent, const QString& message)
{
    QMessageBox::critical(parent, QStringLiteral("Ошибка"), message);
}

namespace {

// The first button only runs onYes and does not close the dialog itself, so onYes must call
// accept() once its checks pass. An empty noCaption leaves the second button out. The dialog is
// the context of both connections, so they end with it.
QWidget* buttonRow(QDialog* dialog, const QString& yesCaption, const QString& noCaption, const std::function<void()>& onYes)
{
    auto* row = new QWidget(dialog);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    auto* yes = new QPushButton(yesCaption, row);
    yes->setObjectName(QStringLiteral("yes"));
    yes->setDefault(true);
    QObject::connect(yes, &QPushButton::clicked, dialog, onYes);
    layout->addWidget(yes);
    if (!noCaption.isEmpty()) {
        auto* no = new QPushButton(noCaption, row);
        no->setObjectName(QStringLiteral("no"));
        QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
        layout->addWidget(no);
    }
    return row;
}

} // namespace

void setFittingTitle(QDialog* dialog, const QString& title)
{
    dialog->setWindowTitle(title);
    // Title bars draw their text bold and keep room for the icon and the
    // buttons beside it.
    constexpr int titleBarExtras = 140;
    QFont bold = dialog->font();
    bold.setBold(true);
    // An already larger minimum width is kept. A title 250 pixels wide in bold gives 250 + 140 =
    // 390, and a later resize(321, 301) still ends up at least 390 wide, because resize() respects
    // the minimum.
    dialog->setMinimumWidth(qMax(dialog->minimumWidth(), QFontMetrics(bold).horizontalAdvance(title) + titleBarExtras));
}

QWidget* yesNoButtons(QDialog* dialog, const QString& noCaption, const std::function<void()>& onYes)
{
    return buttonRow(dialog, QStringLiteral("Да"), noCaption, onYes);
}

QWidget* okCancelButtons(QDialog* dialog, const std::function<void()>& onOk)
{
    return buttonRow(dialog, QStringLiteral("OK"), QStringLiteral("Отмена"), onOk);
}

// Creates the line edit and hands it back through edit, so the caller's pointer can be used only
// after this call. The group owns both the field and the button.
QGroupBox* fieldGroup(QWidget* parent, const QString& caption, QLineEdit*& edit)
{
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QHBoxLayout(group);
    edit = new QLineEdit(group);
    layout->addWidget(edit, 1);
    // The value may also be built from the lists instead of remembered.
    auto* constructor = new QPushButton(QStringLiteral("Конструктор…"), group);
    constructor->setObjectName(QStringLiteral("constructor"));
    // Push buttons in a dialog are auto-default, so with the focus on this one Enter would open
    // the constructor instead of pressing the dialog's default button.
    constructor->setAutoDefault(false);
    constructor->setToolTip(QStringLiteral("Собрать значение из слов и знаков списков"));
    QLineEdit* field = edit;
    // The lambda keeps its own copy of the field pointer, not a reference to the caller's
    // variable. window() is asked at the click, when the group already sits in its dialog.
    QObject::connect(constructor, &QPushButton::clicked, group, [group, field] { openExpressionConstructor(group->window(), field); });
    layout->addWidget(constructor);
    return group;
}

// Has to run before sign() or buttons() is used, since group_ is null until then. The button group
// belongs to the returned box; RelationGroup only points to it.
QGroupBox* RelationGroup::build(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Выберите способ отношения"), parent);
    auto* layout = new QVBoxLayout(box);
    group_ = new QButtonGroup(box);
    int id = 0;
    for (const Relation& r : relations()) {
        auto* button = new QRadioButton(QString::fromUtf8(r.caption), box);
        // The ids count from 0 in the order of relations(), which lets sign() use the checked id
        // as an index into that table.
        group_->addButton(button, id++);
        layout->addWidget(button);
    }
    group_->button(0)->setChecked(true);
    return box;
}

QString RelationGroup::sign() const
{
    const int id = group_->checkedId();
    // checkedId() is -1 when no button is checked; the first relation, "==", then stands in. Id 3,
    // for example, gives ">=".
    return QString::fromLatin1(relations()[static_cast<size_t>(id < 0 ? 0 : id)].sign);
}

SingleValueComparisonDialog::SingleValueComparisonDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Сравнение"));
    resize(353, 264);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(relation_.build(this));
    layout->addWidget(fieldGroup(this, QStringLiteral("Введите первое значение"), value_));
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }));
    // The radio buttons are created before the field, so the focus is moved to let the user type
    // at once.
    value_->setFocus();
}

void SingleValueComparisonDialog::confirm()
{
    try {
        // Throws before either member is assigned, so a refused value leaves the earlier results
        // as they were.
        const ComparisonParts parts = compareOne(relation_.sign(), value_->text());
        partText = parts.partText;
        partCode = parts.partCode;
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

TwoValueComparisonDialog::TwoValueComparisonDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Сравнение с глобальным значением"));
    resize(321, 301);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldGroup(this, QStringLiteral("Введите первое значение"), first_));
    layout->addWidget(relation_.build(this));
    layout->addWidget(fieldGroup(this, QStringLiteral("Введите второе значение"), second_));
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }));
    first_->setFocus();
}

void TwoValueComparisonDialog::confirm()
{
    try {
        // The first field is translated before the second, so when both are wrong the message is
        // about the first.
        const ComparisonParts parts = compareTwo(first_->text(), relation_.sign(), second_->text());
        partText = parts.partText;
        partCode = parts.partCode;
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

ValueEntryDialog::ValueEntryDialog(QWidget* parent)
    : QDialog(parent)
{
    setFittingTitle(this, QStringLiteral("Ввод значения"));
    resize(332, 163);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fieldGroup(this, QStringLiteral("Введите значение"), value_));
    layout->addWidget(okCancelButtons(this, [this] { confirm(); }));
    value_->setFocus();
}

void ValueEntryDialog::confirm()
{
    try {
        // For "010 + жизни" typed stays exactly so and translated becomes "10+life".
        const EnteredValue entered = enterValue(value_->text());
        V = entered.typed;
        W = entered.translated;
        accept();
    } catch (const KarventoError& e) {
        showFieldError(this, e.message());
    }
}

} // namespace karvento
