// The dialogs of the sound column: choosing one of the project's sounds
// (importing it from the library or from any file first), and the note,
// length and volume of a tone.
#pragma once

#include "events/sound_actions.h"

#include <QDialog>

class QListWidget;
class QSpinBox;

namespace karvento {

class SoundChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // projectDir holds the project's sounds; libraryDir is the program's library.
    SoundChoiceDialog(const QString& title, const QString& projectDir, const QString& libraryDir,
                      QWidget* parent = nullptr);
    QString chosen; // the sound's file name in the project, on "Да"
    QListWidget* list() const { return list_; }
    // Imports the file into the project and selects it; a refused file is
    // shown in an error box and changes nothing.
    void importFile(const QString& path);

private:
    void fill(const QString& select);
    void importFrom(const QString& folder);
    QString projectDir_;
    QString libraryDir_;
    QListWidget* list_ = nullptr;
};

class ToneDialog : public QDialog {
    Q_OBJECT
public:
    explicit ToneDialog(const ToneSettings& start, QWidget* parent = nullptr);
    ToneSettings tone;
    QSpinBox* noteBox() const { return note_; }

private:
    QSpinBox* note_ = nullptr;
    QSpinBox* ms_ = nullptr;
    QSpinBox* volume_ = nullptr;
};

} // namespace karvento
