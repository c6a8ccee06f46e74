// Qt's own Russian texts: installed from the translations folder when the file
// is there, quietly left out when it is not; with them the file dialog has no
// English word left.
#include "shell/qt_translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void installedWhenTheFileExists();
    void missingFileLeavesEnglish();
    void fileDialogHasNoEnglishWord();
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

// Every word of Qt's own file dialog as the program opens it over a folder
// with a subfolder and a picture: labels, buttons, tips, the columns and the
// kind of each entry, the context menu's items.
void QtTranslationsTest::fileDialogHasNoEnglishWord()
{
    QVERIFY(installQtTranslations(*QCoreApplication::instance()));
    // As the program starts (main.cpp): the kinds of files come from the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("уровни")));
    QFile picture(folder.filePath(QStringLiteral("фон.png")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.close();
    QFileDialog dialog(nullptr, QStringLiteral("Открыть"), folder.path(), QStringLiteral("Рисунки (*.png)"));
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    const QModelIndex root = model->index(folder.path());
    QTRY_COMPARE(model->rowCount(root), 2);

    QStringList shown;
    for (const QLabel* w : dialog.findChildren<QLabel*>())
        shown << w->text() << w->toolTip();
    for (const QAbstractButton* w : dialog.findChildren<QAbstractButton*>())
        shown << w->text() << w->toolTip();
    for (const QAction* w : dialog.findChildren<QAction*>())
        shown << w->text() << w->toolTip();
    for (const QComboBox* w : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < w->count(); ++i)
            shown << w->itemText(i);
    if (const auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar")))
        for (int row = 0; row < sidebar->model()->rowCount(); ++row)
            shown << sidebar->model()->index(row, 0).data().toString();
    // The sizes and dates are written in the system's own locale, not Qt's words.
    const int kind = 2;
    for (int column = 0; column < model->columnCount(root); ++column)
        shown << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < model->rowCount(root); ++row)
        shown << model->index(row, kind, root).data().toString();
    // The filter's pattern is no word, and a format's abbreviation («PNG»)
    // stays as it is; «&» marks a shortcut letter.
    const QRegularExpression english(QStringLiteral("[A-Za-z][a-z]+"));
    QStringList untranslated;
    for (QString text : std::as_const(shown)) {
        // Places named by their folders: the folder's path and the home's.
        if (folder.path().contains(text) || QDir::homePath().contains(text))
            continue;
        text.remove(QStringLiteral("*.png")).remove(QLatin1Char('&'));
        if (text.contains(english))
            untranslated << text;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));
}

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations.moc"
