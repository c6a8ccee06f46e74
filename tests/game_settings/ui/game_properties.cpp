// «Настройки игры»: the name, vendor, version and icon shown and taken back,
// and " Да" refused while a phone would refuse the game.
#include "formats/project_settings.h"
#include "game_settings/ui/game_properties_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace karvento;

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
        dialog.versionEdit()->setText(QStringLiteral(" 2.0.0 "));
        dialog.setIconChooser([](QWidget*) { return QStringLiteral("/tmp/значок.png"); });
        dialog.iconButton()->click();
        ProjectSettings back = settings;
        dialog.applyGameProperties(back);
        QCOMPARE(back.gameName, settings.gameName);
        QCOMPARE(back.vendor, settings.vendor);
        QCOMPARE(back.version, QStringLiteral("2.0.0"));
        QCOMPARE(back.icon, QStringLiteral("/tmp/значок.png"));
        QVERIFY(!back.gameShell);
        dialog.noIconButton()->click();
        dialog.shellBox()->setChecked(true);
        dialog.applyGameProperties(back);
        QVERIFY(back.icon.isEmpty());
        QVERIFY(back.gameShell);
    }

    void yesRefusesWhatAPhoneRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("closes");
        QTest::newRow("good") << "Жуки" << "Команда" << "1.0.0" << true;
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
                box->close();
            }
        });
        QCOMPARE(dialog.confirm(), closes);
        QCOMPARE(dialog.result() == QDialog::Accepted, closes);
        QCOMPARE(shown.isEmpty(), closes);
    }
};

QTEST_MAIN(GamePropertiesTest)
#include "game_properties.moc"
