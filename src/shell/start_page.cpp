/*
 * Builds the page with buttons for a new or an existing project, a list of the shipped examples
 * with small pictures, and a list of recent projects. The examples are read once, in the
 * constructor, while the recent list is filled anew by each call of showRecent(). Items of both
 * lists carry the path of their project file as user data, and activating one emits that path. The
 * page opens nothing itself: what the user asks for leaves it as a signal.
 */
#include "shell/start_page.h"

#include "files/project_folder.h"
#include "formats/picture_reading.h"
#include "formats/project_format.h"
#include "levels/level_render.h"
#include "levels/script_editor.h"
#include "model/errors.h"
#include "persistence/object_import.h"
#include "shell/new_from_example_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace karvento {

namespace {

// Side in pixels of the square that the pictures are fitted into; the list's icon size uses the
// same value, so they are not scaled a second time.
constexpr int exampleIconSide = 64;

// The example's first level as the script editor shows it: its thumbnail
// file, or else the level drawn from its tables (the examples ship without
// thumbnails, and their first objects' pictures look alike), or else the
// first picture among its objects.
QIcon examplePicture(const ProgramFolder& folder, const QString& projectFile)
{
    const QDir dir = QFileInfo(projectFile).absoluteDir();
    // A received project's file may be a FIFO or a device: read only through the capped read.
    QImage picture = readShownPicture(dir.filePath(QStringLiteral("etap1.bmp")), "BMP");
    // Each source is tried only while the picture is still null, from the cheapest to read to the
    // fallback.
    if (picture.isNull()) {
        try {
            Project project;
            // Read from the example's own objects only: a start page writes nothing.
            readProjectFile(project, projectFile, [&folder](Project& target, int level, const QString& name) {
                // The object must already lie in the example's own folder before importObject is
                // called. A missing one ends the reading with an error, which the catch below
                // turns into the next fallback.
                if (!QFile::exists(ProjectFolder(target.projectDir).objectFile(name)))
                    throw KarventoError(QStringLiteral("Нет объекта «%1».").arg(name));
                importObject(target, level, folder, name);
            });
            // An empty first level would only show the phone's screen frame.
            if (project.backgroundState[1].placedCount + project.activeState[1].placedCount > 0)
                picture = LevelList::thumbnailOf(drawnLevel(project, folder, 1));
        } catch (const KarventoError&) {
            // An example that cannot be read loses only its drawn level: the null picture leads on
            // to its objects' pictures, and the page is still built.
            picture = QImage();
        }
    }
    if (picture.isNull()) {
        const QDir objects(dir.filePath(QStringLiteral("objects")));
        // Taken in name order, so the choice is the same on each start; files that do not read as
        // a picture are passed over.
        for (const QString& name : objects.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
            picture = readShownPicture(objects.filePath(name), "BMP");
            if (!picture.isNull())
                break;
        }
    }
    // An empty icon leaves the example in the list with its title alone.
    if (picture.isNull())
        return QIcon();
    // The proportions are kept, so only the longer side reaches 64: a picture of 128 x 256 becomes
    // 32 x 64.
    return QIcon(QPixmap::fromImage(
        picture.scaled(exampleIconSide, exampleIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Relative to the label's own font, so headings follow the system's size: 10 points become 12.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

} // namespace

StartPage::StartPage(const ProgramFolder& folder, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(heading(QStringLiteral("Karvento — конструктор игр для мобильных телефонов"), this));
    auto* hint = new QLabel(QStringLiteral("Начните новый проект, откройте пример или один из последних проектов. "
                                           "«Справка» > «Руководство» (F1) проведёт по шагам."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    newProject_ = new QPushButton(QStringLiteral("Новый проект"), this);
    newProject_->setObjectName(QStringLiteral("Новый проект"));
    openProject_ = new QPushButton(QStringLiteral("Открыть проект…"), this);
    openProject_->setObjectName(QStringLiteral("Открыть проект…"));
    openProject_->setToolTip(QStringLiteral("Выбрать файл project.prg проекта («Файл» > «Открыть», Ctrl+O)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newProject_);
    buttons->addWidget(openProject_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(newProject_, &QPushButton::clicked, this, &StartPage::newProjectRequested);
    connect(openProject_, &QPushButton::clicked, this, &StartPage::openProjectRequested);

    layout->addWidget(heading(QStringLiteral("Открыть пример"), this));
    examples_ = new QListWidget(this);
    examples_->setObjectName(QStringLiteral("Открыть пример"));
    examples_->setIconSize(QSize(exampleIconSide, exampleIconSide));
    for (const ShippedExample& example : shippedExamples(folder)) {
        // The path is made from the program's root, "examples" and the example's folder;
        // ProjectFolder then supplies the name of the project file in it.
        const QString file =
            ProjectFolder(joinPath(joinPath(folder.root(), QStringLiteral("examples")), example.folder)).projectFile();
        auto* item = new QListWidgetItem(examplePicture(folder, file), example.title, examples_);
        // The activation handler below reads the path from this role, so the visible title is free
        // to be any text.
        item->setData(Qt::UserRole, file);
        item->setToolTip(example.about.isEmpty() ? QDir::toNativeSeparators(file) : example.about);
    }
    layout->addWidget(examples_, 1);

    layout->addWidget(heading(QStringLiteral("Последние проекты"), this));
    recent_ = new QListWidget(this);
    recent_->setObjectName(QStringLiteral("Последние проекты"));
    layout->addWidget(recent_, 1);

    // One handler serves both lists, which works because their items keep the path under the same
    // role.
    for (QListWidget* list : {examples_, recent_}) {
        list->setToolTip(QStringLiteral("Двойной щелчок открывает проект"));
        // Qt emits itemActivated for the Enter key as well as for the mouse, so the lists can be
        // used from the keyboard.
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { emit openRequested(item->data(Qt::UserRole).toString()); });
    }
}

// Replaces the whole list and keeps the order it is given. It can be called again whenever the
// recent projects change.
void StartPage::showRecent(const QStringList& recent)
{
    recent_->clear();
    for (const QString& file : recent) {
        auto* item = new QListWidgetItem(QDir::toNativeSeparators(file), recent_);
        // The path is stored as it came; only the visible text has the platform's separators.
        item->setData(Qt::UserRole, file);
    }
    // The placeholder has no path. Without item flags it is disabled, so it cannot be activated
    // and no empty path is sent out.
    if (recent.isEmpty())
        (new QListWidgetItem(QStringLiteral("(пока нет)"), recent_))->setFlags(Qt::NoItemFlags);
}

} // namespace karvento
