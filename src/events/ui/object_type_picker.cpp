/*
 * Keeps a list of a level's active types and a number field in step, so that an object can be
 * picked by its picture or by typing its number. The field holds the actual value: number() reads
 * it, and the list only mirrors it. Choosing an item writes the field, and changing the field
 * makes showNumber() select the matching item. Each direction blocks the signals of the widget it
 * writes to, so that one change doesn't bounce back as another.
 */
#include "events/ui/object_type_picker.h"

#include "events/object_words.h"
#include "events/ui/condition_parameter_dialogs.h"
#include "files/program_folder.h"
#include "model/project.h"

#include <QFormLayout>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

namespace {

constexpr int iconSide = 40;
// Each item carries its object number under this role, so it is found by number and not by row,
// which counts from 0.
constexpr int numberRole = Qt::UserRole;

// The type's picture in a square, whole and centred; blank where it cannot be read.
QIcon typeIcon(const QString& path)
{
    const QImage picture(path);
    QPixmap square(iconSide, iconSide);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    square.fill(Qt::transparent);
    if (!picture.isNull()) {
        // A picture of 80 x 20 becomes 40 x 10 and is drawn at (0, 15).
        const QImage scaled = picture.scaled(iconSide, iconSide, Qt::KeepAspectRatio, Qt::FastTransformation);
        QPainter painter(&square);
        painter.drawImage((iconSide - scaled.width()) / 2, (iconSide - scaled.height()) / 2, scaled);
    }
    return QIcon(square);
}

} // namespace

ObjectTypePicker::ObjectTypePicker(const Project* project, int level, QWidget* parent)
    : QWidget(parent)
    , list_(new QListWidget(this))
    , number_(objectNumberField(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    auto* numberRow = new QFormLayout;
    numberRow->addRow(QStringLiteral("номер объекта"), number_);
    layout->addLayout(numberRow);
    list_->setIconSize(QSize(iconSide, iconSide));
    list_->setToolTip(QStringLiteral("Объекты уровня: двойной щелчок выбирает"));
    number_->setToolTip(QStringLiteral("Номер объекта на уровне, как его хранит строка событий"));

    // Guards both the null project and the array index: the project is read below only when the
    // level is within the tables.
    const bool levelKnown = project && level >= 1 && level <= capacity::activeTableLevels;
    const int types = levelKnown ? std::min(project->activeState[level].typeCount, capacity::activeTypes) : 0;
    for (int n = 1; n <= types; ++n) {
        const ActiveType& type = project->activeTypes[level][n];
        const QString name = activeTypeName(*project, level, n);
        auto* item = new QListWidgetItem(
            typeIcon(joinPath(joinPath(project->projectDir, QStringLiteral("objects")), type.bitmapName)),
            QStringLiteral("%1   (%2)").arg(name.isEmpty() ? QStringLiteral("объект") : name).arg(n), list_);
        item->setData(numberRole, n);
        item->setToolTip(QStringLiteral("Объект %1: %2").arg(n).arg(type.fileName));
    }
    list_->setVisible(types > 0);
    if (types > 0) {
        // Room for up to five rows of 46 pixels: three types give 3 * 46 + 4 = 142, five or more
        // give 234.
        list_->setMinimumHeight(qMin(types, 5) * (iconSide + 6) + 4);
        setNumber(1);
    }

    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            const QSignalBlocker quiet(number_);
            number_->setValue(item->data(numberRole).toInt());
        }
    });
    connect(list_, &QListWidget::itemActivated, this, [this] { emit chosen(); });
    connect(number_, &QSpinBox::valueChanged, this, &ObjectTypePicker::showNumber);
}

int ObjectTypePicker::number() const { return number_->value(); }

void ObjectTypePicker::setNumber(int number)
{
    number_->setValue(number);
    // Called directly because setValue() emits nothing when the value stays the same, and because
    // the constructor calls this before the signals are connected. The value is read back since
    // the field limits it to its range.
    showNumber(number_->value());
}

// The list follows a typed number: its type selected, or none where the level has none.
void ObjectTypePicker::showNumber(int number)
{
    const QSignalBlocker quiet(list_);
    list_->setCurrentItem(nullptr);
    list_->clearSelection();
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->data(numberRole).toInt() == number) {
            list_->setCurrentRow(i);
            break;
        }
}

} // namespace karvento
