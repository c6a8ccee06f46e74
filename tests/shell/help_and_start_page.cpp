// «Справка» > «Руководство» shows the guide the README carries, step by
// step; with no project open the window shows the start page.
#include "files/program_folder.h"
#include "persistence/project_open_save.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/start_page.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace karvento;

namespace {

// Reads the README from the source folder named by KARVENTO_TEST_SOURCE_DIR. A file that cannot be
// opened gives a null string, from which section() and stepTitles() then extract nothing, so
// callers check for emptiness before they compare.
QString readme()
{
    QFile file(QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath("README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The bold titles of the numbered steps in text ("1. **Проект.** …").
QStringList stepTitles(const QString& text)
{
    QStringList titles;
    // With MultilineOption ^ matches at the start of every line, not only of the text. The lazy
    // .+? stops at the first closing **, so "1. **Проект.** …" yields "Проект." with its full
    // stop, the form the contents tree is checked against.
    const QRegularExpression step(QStringLiteral("^\\d+\\. \\*\\*(.+?)\\*\\*"), QRegularExpression::MultilineOption);
    for (auto it = step.globalMatch(text); it.hasNext();)
        titles << it.next().captured(1);
    return titles;
}

// The part of text from the line begin up to the next line starting with end.
QString section(const QString& text, const QString& begin, const QString& end)
{
    const qsizetype from = text.indexOf(begin);
    if (from < 0)
        return QString();
    // The search for end starts behind begin, so begin's own characters can never end the section.
    const qsizetype to = text.indexOf(end, from + begin.size());
    // With begin found at 10, 5 characters long, and end at 40, this is mid(15, 25): neither
    // marker is included. A length of -1 takes everything to the end of the text when end does not
    // occur.
    return text.mid(from + begin.size(), to < 0 ? -1 : to - from - begin.size());
}

} // namespace

class HelpAndStartPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void theGuideIsTheReadmes();
    void helpWindowNamesEveryReadmeStep();
    void helpWindowHasContentsAndSearch();
    void startPageOffersNewExamplesAndRecent();
    void examplesLookApartAndStayUntouched();
};

void HelpAndStartPageTest::theGuideIsTheReadmes()
{
    const QString text = readme();
    QVERIFY2(!text.isEmpty(), "README.md not found");
    // The opening marker is passed with its newline, so the block starts at the guide's first
    // character and can be compared whole with guideText().
    const QString block = section(text, "<!-- guide: docs/guide.md -->\n", "<!-- /guide -->");
    // scripts/update_readme_guide.py copies the guide; the program carries the same.
    QCOMPARE(block, guideText());
    // The English walkthrough above it has as many steps.
    const QStringList guideSteps = stepTitles(block);
    // The fixed number also keeps the next comparison honest: two empty lists would agree with
    // each other.
    QCOMPARE(guideSteps.size(), 9);
    // The newline in "\n## " ties the end to the start of a line, and the space after the second #
    // lets "### " headings pass as part of the section.
    QCOMPARE(stepTitles(section(text, "## Five minutes with Karvento", "\n## ")).size(), guideSteps.size());
}

void HelpAndStartPageTest::helpWindowNamesEveryReadmeStep()
{
    // Declared before the window, so it is destroyed after it and the folder exists for the
    // window's whole life.
    QTemporaryDir home;
    ProgramFolder(home.path()).ensureFolders();
    MainWindow window(ProgramFolder(home.path()), home.filePath("user/karvento.ini"));
    QAction* guide = window.action("Руководство");
    QVERIFY(guide && guide->isEnabled());
    QCOMPARE(guide->shortcut(), QKeySequence(Qt::Key_F1));
    guide->trigger();
    QVERIFY(window.helpWindow() && window.helpWindow()->isVisible());
    const QString shown = window.helpWindow()->browser()->toPlainText();
    const QStringList steps = stepTitles(section(readme(), "<!-- guide: docs/guide.md -->\n", "<!-- /guide -->"));
    // Without this the loop below would pass on an empty list, having looked for nothing.
    QVERIFY(!steps.isEmpty());
    for (const QString& title : steps)
        QVERIFY2(shown.contains(title), qPrintable(title));
    for (const char* part : {"Клавиши", "Командная строка", "karvento convert", "Файлы", "project.prg"})
        QVERIFY2(shown.contains(QString::fromUtf8(part)), part);
    // Markdown is shown as text, not as its marks.
    QVERIFY(!shown.contains("**"));
}

// The guide is long: its contents lead to each section and step, and a
// search finds a word wherever it stands, round past the end.
void HelpAndStartPageTest::helpWindowHasContentsAndSearch()
{
    HelpWindow help;
    help.show();
    // The scroll position checked further down depends on text laid out in a window that is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QTreeWidget* contents = help.contents();
    QStringList sections;
    for (int i = 0; i < contents->topLevelItemCount(); ++i)
        sections << contents->topLevelItem(i)->text(0);
    for (const char* title : {"Пять минут с Karvento", "Столкновения", "Победа и поражение",
                              "Создание и уничтожение объектов", "Список ошибок компиляции", "Клавиши", "Файлы"})
        QVERIFY2(sections.contains(QString::fromUtf8(title)), title);
    // sections was filled in the order of the top-level items, so an index in it is also the
    // item's index in the tree. The loop above has proved the title present, which rules out -1.
    QTreeWidgetItem* steps = contents->topLevelItem(sections.indexOf("Пять минут с Karvento"));
    QCOMPARE(steps->childCount(), 9);
    QCOMPARE(steps->child(0)->text(0), QStringLiteral("Проект."));

    // A section chosen stands at the top of the text; a step, its own paragraph.
    QTextBrowser* browser = help.browser();
    contents->setCurrentItem(contents->topLevelItem(sections.indexOf("Клавиши")));
    QCOMPARE(browser->textCursor().block().text(), QStringLiteral("Клавиши"));
    // The cursor alone could move without the view following; a value above zero shows that the
    // text really scrolled.
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    contents->setCurrentItem(steps->child(5));
    QVERIFY2(browser->textCursor().block().text().startsWith(steps->child(5)->text(0)),
             qPrintable(browser->textCursor().block().text()));

    QLineEdit* search = help.searchField();
    // Setting the text is enough to start the search: the selection is checked at once, with no
    // key pressed.
    search->setText(QStringLiteral("Просмотр"));
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("Просмотр"));
    const int first = browser->textCursor().position();
    // The total is the last word of the label, so a text ending in " 4" gives 4. A last word that
    // is no number gives 0 and fails the next check.
    const int count = help.searchResult()->text().section(' ', -1).toInt();
    QVERIFY2(count >= 2, qPrintable(help.searchResult()->text()));
    // Starting on the first match, as many steps as there are matches go once round: with three of
    // them 2, 3, then 1 again.
    for (int i = 0; i < count; ++i)
        QVERIFY(help.findNext());
    QCOMPARE(browser->textCursor().position(), first); // round to the first again
    // With at least two matches a step in either direction has to leave the first one.
    QVERIFY(help.findNext(true));
    QVERIFY(browser->textCursor().position() != first);
    search->setText(QStringLiteral("такого слова нет"));
    QCOMPARE(help.searchResult()->text(), QStringLiteral("не найдено"));
    QVERIFY(!help.findNext());
}

void HelpAndStartPageTest::startPageOffersNewExamplesAndRecent()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.filePath("program"));
    folder.ensureFolders();
    const QString example = home.filePath("program/examples/жуки/project.prg");
    QDir().mkpath(QFileInfo(example).absolutePath());
    Project created;
    createNewProject(created, example);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(home.filePath("program/examples/жуки/objects/beetle.bmp"), "BMP");
    QDir().mkpath(home.filePath("program/examples/notes")); // no project in it

    // Held by a pointer because the test later puts a second window in its place, over the same
    // folder and settings file.
    auto window = std::make_unique<MainWindow>(folder, home.filePath("user/karvento.ini"));
    window->show();
    StartPage* start = window->startPage();
    QVERIFY(start->isVisible());
    QCOMPARE(window->visibleEditor(), nullptr);
    QCOMPARE(start->examples()->count(), 1);
    QCOMPARE(start->examples()->item(0)->text(), QStringLiteral("жуки"));
    QVERIFY(!start->examples()->item(0)->icon().isNull());
    // An empty recent list still holds one row, a disabled placeholder. The count alone therefore
    // does not tell it from a list with one project; the item's flags do.
    QCOMPARE(start->recent()->count(), 1); // «(пока нет)»
    QVERIFY(!(start->recent()->item(0)->flags() & Qt::ItemIsEnabled));

    bool asked = false;
    window->setFileChooser([&](QWidget*, const FileRequest& r) {
        asked = r.caption == "Новый";
        // An empty name is a cancelled dialog, so no project is made and the start page stays in
        // use for the next click.
        return QString();
    });
    start->newProjectButton()->click();
    QVERIFY(asked);
    QString caption;
    window->setFileChooser([&](QWidget*, const FileRequest& r) {
        caption = r.caption;
        return QString();
    });
    start->openProjectButton()->click();
    QCOMPARE(caption, QStringLiteral("Открыть"));

    // The signal is emitted directly because whether a single or a double click activates an item
    // depends on the platform's style.
    emit start->examples()->itemActivated(start->examples()->item(0));
    QCOMPARE(QFileInfo(window->session().projectDir()).canonicalFilePath(),
             QFileInfo(QFileInfo(example).absolutePath()).canonicalFilePath());
    QVERIFY(!start->isVisible());

    // The next start lists it as a recent project, and opens it from there.
    window = std::make_unique<MainWindow>(folder, home.filePath("user/karvento.ini"));
    // One row would also fit the placeholder; that the row really opens a project is settled by
    // the last check.
    QCOMPARE(window->startPage()->recent()->count(), 1);
    emit window->startPage()->recent()->itemActivated(window->startPage()->recent()->item(0));
    QVERIFY(window->session().isOpen());
}

namespace {

// Returns void because QVERIFY leaves the function with a bare return.
void copyTree(const QString& from, const QString& to)
{
    // QFile::copy creates no folders, so the target has to exist before the first file goes into
    // it.
    QDir().mkpath(to);
    const QDir source(from);
    // Without NoDotAndDotDot the recursion would enter "." and never end.
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), QDir(to).filePath(entry.fileName()));
        else
            QVERIFY(QFile::copy(entry.filePath(), QDir(to).filePath(entry.fileName())));
    }
}

QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order, and the lists taken before and after are compared element by
    // element.
    files.sort();
    return files;
}

} // namespace

// Two shipped examples begin with objects whose pictures look alike: each is
// shown by its own first level, and the start page writes nothing for it.
void HelpAndStartPageTest::examplesLookApartAndStayUntouched()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.filePath("program"));
    folder.ensureFolders();
    const QString shipped = qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR") + "/examples";
    for (const char* name : {"dodge", "maze"})
        copyTree(shipped + "/" + name, home.filePath(QStringLiteral("program/examples/") + name));
    const QStringList before = filesUnder(home.filePath("program/examples"));
    StartPage start(folder);
    QCOMPARE(start.examples()->count(), 2);
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        // Both pictures are brought to one format, so that the comparison below is decided by size
        // and pixels alone.
        pictures[i] = start.examples()->item(i)->icon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!pictures[i].isNull());
    }
    QVERIFY(pictures[0] != pictures[1]);
    // A thumbnail or any other file added by the page would show here as an extra path.
    QCOMPARE(filesUnder(home.filePath("program/examples")), before);
}

QTEST_MAIN(HelpAndStartPageTest)
#include "help_and_start_page.moc"
