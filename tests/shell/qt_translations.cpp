// Qt's own Russian texts: installed from the translations folder when the file
// is there, quietly left out when it is not.
#include "shell/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void installedWhenTheFileExists();
    void missingFileLeavesEnglish();
};

// The "Yes" of message boxes, as the standard buttons look it up.
static QString yes() { return QCoreApplication::translate("QPlatformTheme", "&Yes"); }

void QtTranslationsTest::installedWhenTheFileExists()
{
    const QString shipped = QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath("qtbase_ru.qm");
    QVERIFY2(QFile::exists(shipped), "qt6-translations-l10n (scripts/install-deps.sh) is not installed");
    // A copy in a folder of its own shows the folder is where it comes from.
    QTemporaryDir folder;
    QVERIFY(QFile::copy(shipped, folder.filePath("qtbase_ru.qm")));
    QVERIFY(installQtTranslations(*QCoreApplication::instance(), folder.path()));
    QCOMPARE(yes(), QStringLiteral("&Да"));
    // Qt's own folder by default.
    QVERIFY(installQtTranslations(*QCoreApplication::instance()));
}

void QtTranslationsTest::missingFileLeavesEnglish()
{
    QTemporaryDir empty;
    QVERIFY(!installQtTranslations(*QCoreApplication::instance(), empty.path()));
    QFile broken(empty.filePath("qtbase_ru.qm"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    QVERIFY(!installQtTranslations(*QCoreApplication::instance(), empty.path()));
}

QTEST_GUILESS_MAIN(QtTranslationsTest)
#include "qt_translations.moc"
