/*
 * Finds the example projects in the program folder, lets the user pick one and a destination, and
 * copies it there as an ordinary project. shippedExamples() builds the list the dialog shows; rows
 * of the list and entries of examples_ share their indexes, which is how a chosen row leads back
 * to a folder name. The dialog itself copies nothing: once it is accepted, the caller hands
 * example() and target() to copyExample(), which checks them and returns the project file to open.
 */
#include "shell/new_from_example_dialog.h"

#include "files/project_folder.h"
#include "model/errors.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

namespace {

// shippedExamples() reads folder as Latin-1 and the two texts as UTF-8, so a folder name here must
// keep to Latin-1 while title and about may be Russian.
struct KnownExample {
    const char* folder;
    const char* title;
    const char* about;
};

const KnownExample knownExamples[] = {
    {"beetles", "Жуки", "Два уровня: дойти до монеты, не попавшись жукам; жизни, таймер, препятствия."},
    {"maze", "Лабиринт", "Три уровня лабиринта: найти ключ, открыть дверь и уйти от призраков."},
    {"dodge", "Через поле", "Два уровня: перейти поле, где катаются камни, собрать кристаллы и успеть к двери, пока не вышло время."},
};

QString examplesFolder(const ProgramFolder& folder)
{
    return joinPath(folder.root(), QStringLiteral("examples"));
}

} // namespace

// Works on a shrinking list of folder names: the known examples are taken out first, in table
// order, and what is left follows. With beetles, dodge and puzzle present, the result is those
// three in that order, puzzle titled by its folder name. Without an examples folder the result is
// empty.
QVector<ShippedExample> shippedExamples(const ProgramFolder& folder)
{
    const QDir dir(examplesFolder(folder));
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVector<ShippedExample> found;
    for (const KnownExample& known : knownExamples) {
        const QString name = QString::fromLatin1(known.folder);
        // removeAll() both tests that the folder is there and takes it off the list, so the second
        // loop cannot add it again. It has to stay the left operand, or the name would remain
        // whenever the other test failed.
        if (names.removeAll(name) > 0 && QFileInfo::exists(ProjectFolder(dir.filePath(name)).projectFile()))
            found.append({name, QString::fromUtf8(known.title), QString::fromUtf8(known.about)});
    }
    for (const QString& name : std::as_const(names))
        if (QFileInfo::exists(ProjectFolder(dir.filePath(name)).projectFile()))
            found.append({name, name, QString()});
    return found;
}

QString copyExample(const ProgramFolder& folder, const QString& example, const QString& target)
{
    const QString source = joinPath(examplesFolder(folder), example);
    // An empty name would make source the examples folder itself, and a separator would reach
    // below or beside a single example.
    if (example.isEmpty() || example.contains(QLatin1Char('/')) || example.contains(QLatin1Char('\\'))
        || !QFileInfo::exists(ProjectFolder(source).projectFile()))
        throw KarventoError(QStringLiteral("Примера «%1» нет в папке программы.").arg(example));
    const QDir to(target);
    if (to.exists() && !to.isEmpty())
        throw KarventoError(
            QStringLiteral("Папка «%1» не пуста. Выберите новую или пустую папку.").arg(QDir::toNativeSeparators(target)));
    if (!QDir().mkpath(target))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(QDir::toNativeSeparators(target)));
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path inside the example is kept: levels/a.dat under the source becomes levels/a.dat
        // under the target.
        const QString copy = to.filePath(from.relativeFilePath(path));
        // QFile::copy() creates no folders, so they are made as entries of their own, which also
        // brings empty ones over. It does not overwrite either: a file already there counts as a
        // failure.
        const bool done = it.fileInfo().isDir() ? QDir().mkpath(copy) : QFile::copy(path, copy);
        if (!done)
            throw KarventoError(QStringLiteral("Не удалось скопировать «%1».").arg(QDir::toNativeSeparators(path)));
        // The shipped copy may be read-only (an installed program); the
        // user's project must not be.
        if (!it.fileInfo().isDir())
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return ProjectFolder(target).projectFile();
}

// folder is kept by reference and must outlive the dialog.
NewFromExampleDialog::NewFromExampleDialog(const ProgramFolder& folder, QWidget* parent)
    : QDialog(parent)
    , folder_(folder)
    , examples_(shippedExamples(folder))
    , list_(new QListWidget(this))
    , about_(new QLabel(this))
    , target_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Новый проект из примера"));
    for (const ShippedExample& e : std::as_const(examples_))
        list_->addItem(e.title);
    list_->setObjectName(QStringLiteral("examples"));
    about_->setWordWrap(true);
    target_->setObjectName(QStringLiteral("folder"));
    auto* browse = new QPushButton(QStringLiteral("Обзор…"), this);
    connect(browse, &QPushButton::clicked, this, &NewFromExampleDialog::chooseTarget);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Создать"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Пример:"), this));
    layout->addWidget(list_);
    layout->addWidget(about_);
    layout->addWidget(new QLabel(QStringLiteral("Папка нового проекта:"), this));
    layout->addLayout(targetRow);
    layout->addWidget(buttons);
    // Connected before the first row is chosen below, so that this choice already fills in the
    // description and the proposed folder.
    connect(list_, &QListWidget::currentRowChanged, this, &NewFromExampleDialog::exampleChanged);
    if (!examples_.isEmpty())
        list_->setCurrentRow(0);
    else
        about_->setText(QStringLiteral("В папке программы нет примеров."));
}

QString NewFromExampleDialog::example() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < examples_.size() ? examples_[row].folder : QString();
}

QString NewFromExampleDialog::target() const
{
    return target_->text().trimmed();
}

void NewFromExampleDialog::setTarget(const QString& folder)
{
    target_->setText(folder);
}

// The proposal follows the example only while the field is empty or still holds proposed_; any
// other text is the user's and stays.
void NewFromExampleDialog::exampleChanged()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= examples_.size())
        return;
    about_->setText(examples_[row].about);
    // A free folder named after the example beside the other projects.
    if (target().isEmpty() || target() == proposed_) {
        // If maze and maze2 exist among the projects, the names tried are maze, maze2 and then
        // maze3, which is proposed.
        QString name = joinPath(folder_.projects(), examples_[row].folder);
        for (int n = 2; QFileInfo::exists(name); ++n)
            name = joinPath(folder_.projects(), examples_[row].folder + QString::number(n));
        proposed_ = name;
        setTarget(name);
    }
}

void NewFromExampleDialog::chooseTarget()
{
    // A cancelled folder dialog returns an empty string, and the field keeps what it had.
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка нового проекта"), target());
    if (!chosen.isEmpty())
        setTarget(chosen);
}

} // namespace karvento
