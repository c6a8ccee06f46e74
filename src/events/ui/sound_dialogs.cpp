/*
 * Two dialogs for the sound of an event: one picks a sound of the project by name, importing a new
 * one if needed, the other sets the note, length and volume of a tone. Both write their result to
 * a public field just before accept(), for the caller to read afterwards. The sound list is read
 * again from the project's folder after an import, so it follows what is stored there.
 */
#include "events/ui/sound_dialogs.h"

#include "events/ui/value_entry_dialogs.h"
#include "files/project_folder.h"
#include "model/errors.h"
#include "persistence/sound_import.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace karvento {

SoundChoiceDialog::SoundChoiceDialog(const QString& title, const QString& projectDir, const QString& libraryDir,
                                     QWidget* parent)
    : QDialog(parent), projectDir_(projectDir), libraryDir_(libraryDir)
{
    setFittingTitle(this, title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Звуки проекта:"), this));
    list_ = new QListWidget(this);
    layout->addWidget(list_);
    auto* imports = new QHBoxLayout;
    auto* fromLibrary = new QPushButton(QStringLiteral("Из библиотеки…"), this);
    auto* fromFile = new QPushButton(QStringLiteral("Другой файл…"), this);
    imports->addWidget(fromLibrary);
    imports->addWidget(fromFile);
    imports->addStretch();
    layout->addLayout(imports);
    layout->addWidget(new QLabel(QStringLiteral("Телефон проигрывает WAV (PCM, моно, до 22 кГц) и MIDI; "
                                                "другой WAV при загрузке переводится в этот вид."),
                                 this));
    // Shared by the confirming button and a double click, so both need a current item and both
    // store its text as the result.
    const auto confirm = [this] {
        const QListWidgetItem* item = list_->currentItem();
        if (!item) {
            showFieldError(this, QStringLiteral("Выберите звук или загрузите его из библиотеки."));
            return;
        }
        chosen = item->text();
        accept();
    };
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), confirm));
    connect(list_, &QListWidget::itemDoubleClicked, this, confirm);
    connect(fromLibrary, &QPushButton::clicked, this, [this] { importFrom(libraryDir_); });
    connect(fromFile, &QPushButton::clicked, this, [this] { importFrom(QString()); });
    fill(QString());
}

// Rebuilds the list and makes select current, by exact name. Without a match the first sound
// becomes current, so after a fill the current item is missing only when the list is empty.
void SoundChoiceDialog::fill(const QString& select)
{
    list_->clear();
    for (const QString& name : soundFilesIn(ProjectFolder(projectDir_).sounds())) {
        auto* item = new QListWidgetItem(name, list_);
        if (name == select)
            list_->setCurrentItem(item);
    }
    if (!list_->currentItem() && list_->count() > 0)
        list_->setCurrentRow(0);
}

void SoundChoiceDialog::importFrom(const QString& folder)
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить звук"), folder,
                                                      soundImportFilter() + QStringLiteral(";;все файлы (*)"));
    // The path is empty when the file dialog was cancelled.
    if (!path.isEmpty())
        importFile(path);
}

void SoundChoiceDialog::importFile(const QString& path)
{
    try {
        // The import calls this back with the name already taken, and the answer is true only for
        // Yes. No is the default button, so pressing Enter at once keeps the existing sound.
        const QString name = importSoundAsking(projectDir_, path, [this](const QString& taken) {
            return QMessageBox::question(this, QStringLiteral("Karvento"),
                                         QStringLiteral("В проекте уже есть другой звук «%1». Заменить его? Все события, "
                                                        "которые его играют, будут играть новый.")
                                             .arg(taken),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
        });
        // With an empty name there is nothing to select, so the list and its current item stay as
        // they were.
        if (!name.isEmpty())
            fill(name);
    } catch (const KarventoError& e) {
        // The dialog stays open after a failed import, with the list unchanged, so another file
        // can be tried.
        showFieldError(this, e.message());
    }
}

// The result starts as a copy of start, so a cancelled dialog leaves those settings in tone.
ToneDialog::ToneDialog(const ToneSettings& start, QWidget* parent) : QDialog(parent), tone(start)
{
    setFittingTitle(this, QStringLiteral("Тон"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto box = [this](int low, int high, int value, const QString& suffix) {
        auto* spin = new QSpinBox(this);
        // The range comes before the value: a new QSpinBox allows 0 to 99, so a length of 500 set
        // first would be cut to 99. A start value outside the range is moved to its nearest end.
        spin->setRange(low, high);
        spin->setValue(value);
        spin->setSuffix(suffix);
        return spin;
    };
    note_ = box(0, tone_limits::maxNote, tone.note, QString());
    ms_ = box(tone_limits::minMs, tone_limits::maxMs, tone.ms, QStringLiteral(" мс"));
    volume_ = box(0, tone_limits::maxVolume, tone.volume, QStringLiteral(" %"));
    form->addRow(QStringLiteral("Нота (60 — «до» первой октавы, +1 — полутон выше):"), note_);
    form->addRow(QStringLiteral("Длительность:"), ms_);
    form->addRow(QStringLiteral("Громкость:"), volume_);
    layout->addLayout(form);
    layout->addWidget(yesNoButtons(this, QStringLiteral("Отмена"), [this] {
        // The values are matched by position, so their order must follow the fields of
        // ToneSettings: note, ms, volume.
        tone = ToneSettings{note_->value(), ms_->value(), volume_->value()};
        accept();
    }));
}

} // namespace karvento
