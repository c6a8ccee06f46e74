/*
 * Checks the list of levels: which rows it offers, which one is selected, and the pixel geometry
 * of its buttons, borders, captions and thumbnails. LevelList reads the number of levels from the
 * Project and adds one row below them whose button creates the next level. Selecting a row and
 * adding a level are separate actions, and neither does the other's work.
 */
#include "levels/script_editor.h"
#include "model/errors.h"

#include <QtTest>

#include <memory>

using namespace karvento;

namespace {
// number, top, height, red caption, carries "новый уровень"
QList<QList<int>> buttons(const LevelList& list)
{
    // Each button is flattened to plain integers so that whole lists can be compared at once. The
    // two flags become 0 or 1, and index 3 is the red caption.
    QList<QList<int>> out;
    for (const RowButtonState& b : list.rowButtons())
        out.append({b.number, b.geometry.top(), b.geometry.height(), b.red, b.addsLevel});
    return out;
}
}

class ScriptEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void afterStart();
    void newLevelKeepsSelection();
    void addButtonClickSelectsItsRow();
    void clearAfterFiveLevels();
    void twentyFirstLevelRefused();
    void tableBorders();
    void captionsAndFiles();
    void thumbnailScaledDownOnly_data();
    void thumbnailScaledDownOnly();

private:
    // Declared before list_, so it is destroyed after the list that works on it.
    std::unique_ptr<Project> project_;
    std::unique_ptr<LevelList> list_;
};

void ScriptEditorTest::init()
{
    // init runs before each test function and each data row, so every test starts from a fresh
    // project with one level.
    project_ = std::make_unique<Project>();
    list_ = std::make_unique<LevelList>(*project_);
    list_->start();
}

void ScriptEditorTest::afterStart()
{
    QCOMPARE(project_->levelCount, 1);
    QCOMPARE(list_->selectedLevel(), 1);
    // Row 1 in red, then the add-level button "2", 33 high, right under it.
    QCOMPARE(buttons(*list_), (QList<QList<int>>{{1, 32, 97, true, false}, {2, 129, 33, false, true}}));
}

void ScriptEditorTest::newLevelKeepsSelection()
{
    list_->addLevel();
    QCOMPARE(project_->levelCount, 2);
    QCOMPARE(list_->selectedLevel(), 1);
    // Rows are 97 high and start at 32, so row n begins at 32 + 97 * (n - 1): 129 for row 2 and
    // 226 for row 3.
    QCOMPARE(buttons(*list_), (QList<QList<int>>{{1, 32, 97, true, false},
                                                 {2, 129, 97, false, false},
                                                 {3, 226, 33, false, true}}));
}

void ScriptEditorTest::addButtonClickSelectsItsRow()
{
    list_->addLevel();
    // Row 3 is the add-level row. Selecting it turns its caption red but creates nothing, so
    // levelCount stays 2.
    list_->selectRow(3);
    QCOMPARE(list_->selectedLevel(), 3);
    QCOMPARE(project_->levelCount, 2);
    QCOMPARE(buttons(*list_).at(2), (QList<int>{3, 226, 33, true, true}));
    QCOMPARE(buttons(*list_).at(0).at(3), 0);
    // Rows that are not on screen cannot be picked.
    list_->selectRow(5);
    QCOMPARE(list_->selectedLevel(), 3);
}

void ScriptEditorTest::clearAfterFiveLevels()
{
    for (int i = 0; i < 4; ++i)
        list_->addLevel();
    list_->selectRow(4);
    QCOMPARE(project_->levelCount, 5);
    // Another project came in: the selection goes back to row 1; the
    // levels are the tables' and stay.
    list_->clear();
    QCOMPARE(list_->selectedLevel(), 1);
    QCOMPARE(project_->levelCount, 5);
    QCOMPARE(buttons(*list_).at(0), (QList<int>{1, 32, 97, true, false}));
    QCOMPARE(buttons(*list_).at(3).at(3), 0);
}

void ScriptEditorTest::twentyFirstLevelRefused()
{
    for (int i = 2; i <= 20; ++i)
        list_->addLevel();
    QCOMPARE(project_->levelCount, 20);
    QVERIFY_THROWS_EXCEPTION(KarventoError, list_->addLevel());
    QCOMPARE(project_->levelCount, 20);
    // 20 levels and the add-level row, which is still listed although a further level is refused.
    QCOMPARE(int(list_->rowButtons().size()), 21);
    // The tables have no level 21 to edit.
    list_->selectRow(21);
    QCOMPARE(list_->selectedLevel(), 1);
    QCOMPARE(list_->tableBottom(), 97 * 20 + 32 + 33);
}

void ScriptEditorTest::tableBorders()
{
    list_->addLevel();
    // Two columns, 33 to 185 and 184 to 553, overlap by one pixel. 226 is the end of row 2, 32 + 2
    // * 97. The comparison depends on the order of the rectangles too.
    const std::vector<GridRectangle> expected{{33, 31, 185, 226}, {184, 31, 553, 226}, {33, 128, 185, 226},
                                              {184, 128, 553, 226}, {33, 33, 185, 129}, {184, 33, 553, 129}};
    QVERIFY(list_->gridRectangles() == expected);
}

void ScriptEditorTest::captionsAndFiles()
{
    QCOMPARE(LevelList::labelCaption(3), QStringLiteral("Этап №3"));
    QCOMPARE(LevelList::labelCaption(20), QStringLiteral("Этап №20"));
    QCOMPARE(LevelList::thumbnailFileName(2), QStringLiteral("etap2.bmp"));
    QCOMPARE(LevelList::labelGeometry(3).topLeft(), QPoint(208, 97 * 2 + 48));
    QCOMPARE(LevelList::thumbnailGeometry(3), QRect(40, 97 * 2 + 40, 137, 81));
}

void ScriptEditorTest::thumbnailScaledDownOnly_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The box is 137 x 81 and the smaller factor wins: 81 / 1000 here. In the next row it is 137 /
    // 2740 = 0.05, and 810 * 0.05 = 40.5 is cut to 40.
    QTest::newRow("canvas 1000 x 1000") << QSize(1000, 1000) << QSize(81, 81);
    QTest::newRow("wide 2740 x 810") << QSize(2740, 810) << QSize(137, 40);
    QTest::newRow("small stays") << QSize(50, 20) << QSize(50, 20);
    QTest::newRow("empty") << QSize(0, 0) << QSize(0, 0);
}

void ScriptEditorTest::thumbnailScaledDownOnly()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    // Row 2 puts the picture at y 97 + 40 = 137. A picture smaller than the box stays at its top
    // left corner and is not centred.
    QCOMPARE(thumbnailPictureRect(2, picture), QRect(QPoint(40, 137), shown));
}

QTEST_APPLESS_MAIN(ScriptEditorTest)
#include "script_editor.moc"
