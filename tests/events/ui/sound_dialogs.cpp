/*
 * Checks that the sound dialogs turn what the user does into the value handed back. The choice
 * dialog is given an empty project folder and a library holding one WAV; the import must copy the
 * file to the project, list it and select it before "yes" makes it the choice. The tone dialog is
 * opened with old settings, and its result is read as text after "yes".
 */
#include "events/ui/sound_dialogs.h"
#include "files/project_folder.h"
#include "formats/sound_format.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class SoundDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // A library sound imported from the dialog lands in the project's own
    // folder and becomes the choice; the library keeps its file.
    void importedSoundIsChosen()
    {
        QTemporaryDir library, project;
        // A frame is 2 channels of 2 bytes, so 4 * 4410 bytes are 4410 frames, a tenth of a second
        // at 44100 Hz.
        const QByteArray stereo = writeWav(WavSound{2, 44100, 16, QByteArray(4 * 4410, '\0')});
        {
            // The inner block closes the file, so all its bytes are on disk before the import
            // reads it.
            QFile f(QDir(library.path()).filePath(QStringLiteral("boom.wav")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(stereo);
        }
        SoundChoiceDialog dialog(QStringLiteral("Звук"), project.path(), library.path());
        // The library already holds boom.wav, yet the list is empty: it shows the project's sounds
        // only.
        QCOMPARE(dialog.list()->count(), 0);
        dialog.importFile(QDir(library.path()).filePath(QStringLiteral("boom.wav")));
        QCOMPARE(dialog.list()->count(), 1);
        QCOMPARE(dialog.list()->currentItem()->text(), QStringLiteral("boom.wav"));
        QVERIFY(QFileInfo::exists(QDir(ProjectFolder(project.path()).sounds()).filePath(QStringLiteral("boom.wav"))));
        dialog.findChild<QPushButton*>(QStringLiteral("yes"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen, QStringLiteral("boom.wav"));
    }

    void toneStartsFromTheOldValue()
    {
        ToneDialog dialog(ToneSettings{72, 150, 40});
        QCOMPARE(dialog.noteBox()->value(), 72);
        dialog.noteBox()->setValue(200); // past the top: held at 127
        dialog.findChild<QPushButton*>(QStringLiteral("yes"))->click();
        // Only the note was changed, so 150 and 40 must come through as they were given.
        QCOMPARE(toneValue(dialog.tone), QStringLiteral("127,150,40"));
    }
};

QTEST_MAIN(SoundDialogsTest)
#include "sound_dialogs.moc"
