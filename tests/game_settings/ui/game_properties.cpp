// «Настройки игры»: the name, vendor, version and icon shown and taken back,
// and " Да" refused while a phone would refuse the game.
#include "formats/project_settings.h"
#include "game_settings/ui/game_properties_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace karvento;

// The dialogs are never shown by the tests: values go in through the setters and widgets and come
// back through applyGameProperties or confirm().
class GamePropertiesTest : public QObject {
    Q_OBJECT
private slots:
    void showsAndTakesBackTheProperties()
    {
        ProjectSettings settings;
        settings.gameName = QStringLiteral("Жуки");
        settings.vendor = QStringLiteral("Команда");
        settings.version = QStringLiteral("1.2.3");
        settings.icon = QStringLiteral("жук.png");
        GamePropertiesDialog dialog;
        dialog.setGameProperties(settings);
        QCOMPARE(dialog.nameEdit()->text(), settings.gameName);
        // The spaces around the version are there to be trimmed when it is taken back.
        dialog.versionEdit()->setText(QStringLiteral(" 2.0.0 "));
        // Stands in for the file dialog, which would wait for a user; the button's click then
        // takes this path as the choice.
        dialog.setIconChooser([](QWidget*) { return QStringLiteral("/tmp/значок.png"); });
        dialog.iconButton()->click();
        // Starts as a copy, so the new version and icon can only have come from the dialog.
        ProjectSettings back = settings;
        dialog.applyGameProperties(back);
        QCOMPARE(back.gameName, settings.gameName);
        QCOMPARE(back.vendor, settings.vendor);
        QCOMPARE(back.version, QStringLiteral("2.0.0"));
        // The dialog hands back the chosen path as it is and does not cut it to a file name.
        QCOMPARE(back.icon, QStringLiteral("/tmp/значок.png"));
        QVERIFY(!back.gameShell);
        dialog.noIconButton()->click();
        dialog.shellBox()->setChecked(true);
        // The same dialog is applied a second time onto the earlier result, so the icon set there
        // must be cleared, not merely left unset.
        dialog.applyGameProperties(back);
        QVERIFY(back.icon.isEmpty());
        QVERIFY(back.gameShell);
    }

    // «Неуязвимость после удара»: shown, edited, then saved and read back;
    // a second save of what was read writes the same bytes.
    void untouchableTimeGoesToTheSettingsFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ProjectSettings settings = defaultProjectSettings(dir.path());
        settings.untouchableMs = 1500;
        GamePropertiesDialog dialog;
        dialog.setGameProperties(settings);
        // The settings hold milliseconds and the dialog shows seconds: 1500 becomes 1.5, and 2.5
        // goes back as 2500.
        QCOMPARE(dialog.untouchableEdit()->value(), 1.5);
        dialog.untouchableEdit()->setValue(2.5);
        dialog.applyGameProperties(settings);
        QCOMPARE(settings.untouchableMs, 2500);
        writeProjectSettings(dir.path(), settings);
        const ProjectSettings read = readProjectSettings(dir.path());
        QCOMPARE(read.untouchableMs, 2500);
        QFile file(projectSettingsPath(dir.path()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray first = file.readAll();
        // Closed before the second write and opened again after it, so that the read starts at the
        // beginning of what the path then holds.
        file.close();
        writeProjectSettings(dir.path(), read);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), first);
    }

    void yesRefusesWhatAPhoneRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("closes");
        QTest::newRow("good") << "Жуки" << "Команда" << "1.0.0" << true;
        // An empty vendor passes here because a default takes its place, though checkMidletSuite
        // itself refuses one.
        QTest::newRow("no vendor: the default one") << "Жуки" << "" << "1.0" << true;
        QTest::newRow("version with a word") << "Жуки" << "Команда" << "1.0 beta" << false;
        QTest::newRow("comma in the name") << "Жуки, часть 2" << "Команда" << "1.0" << false;
        QTest::newRow("no name") << "" << "Команда" << "1.0" << false;
    }
    void yesRefusesWhatAPhoneRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, vendor);
        QFETCH(QString, version);
        QFETCH(bool, closes);
        GamePropertiesDialog dialog;
        dialog.nameEdit()->setText(name);
        dialog.vendorEdit()->setText(vendor);
        dialog.versionEdit()->setText(version);
        QString shown;
        // The error box, when one comes, is read and closed.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shown = box->windowTitle();
                // confirm() stays in the error box until it is closed.
                box->close();
            }
        });
        // One flag settles all three checks: good values return true, accept the dialog and show
        // no box, while bad ones do the opposite. The box is noticed by its window title, so it
        // must have one.
        QCOMPARE(dialog.confirm(), closes);
        QCOMPARE(dialog.result() == QDialog::Accepted, closes);
        QCOMPARE(shown.isEmpty(), closes);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(GamePropertiesTest)
#include "game_properties.moc"
