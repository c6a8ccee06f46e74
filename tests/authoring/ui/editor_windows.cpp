// The editor windows driven as a user would, offscreen: pictures loaded,
// cells clicked, files saved and opened again.
#include "authoring/ui/active_editor_window.h"
#include "authoring/ui/background_editor_window.h"
#include "authoring/ui/background_grids.h"
#include "authoring/ui/frame_number_dialog.h"
#include "authoring/ui/frame_views.h"
#include "authoring/ui/indicator_editor_window.h"
#include "authoring/ui/new_object_dialog.h"
#include "authoring/ui/picture_view.h"
#include "../picture_fixtures.h"
#include "authoring/editor_content.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace karvento;

namespace {

// Reads the whole file at once. A file that can't be opened gives an empty array, the same as an
// empty file, so tests that need the difference ask QFile::exists as well.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Paints the widget into a picture and reads one pixel, so a test sees what the widget draws and
// not just what the editor holds. The point is in the widget's own coordinates, and since grab()
// renders the widget itself, cells scrolled out of view can be read too.
QColor shownAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixelColor(point);
}

// Sends one left button event straight to the widget and returns once it is handled. Tests of
// drags string a press, some moves and a release together with it, so they decide which positions
// the widget hears of and which modifiers it sees.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    // The held buttons are the state after the event: a release leaves none down, while a press
    // and a move have the left one down. A widget that paints on a move can tell a drag from a
    // hover by this.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, held, modifiers);
    QApplication::sendEvent(w, &event);
}

} // namespace

// Qt Test calls the private slots by name. init() runs before each test and before each data row,
// and a slot ending in _data fills the table for the slot of the same name without the ending. The
// tests therefore share no files: each gets a fresh folder and makes its own pictures and windows
// in it.
class EditorWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void backgroundEditorEndToEnd();
    void mapSizeFieldsTakeTypedNumbers_data();
    void mapSizeFieldsTakeTypedNumbers();
    void activeEditorEndToEnd();
    void indicatorEditorSavesAndCloses();
    void chooserOpensTheChosenEditor_data();
    void chooserOpensTheChosenEditor();
    void frameNumberDialog();
    void closingAsksAboutUnsavedWork_data();
    void closingAsksAboutUnsavedWork();
    void undoAndRedoInEachEditor();
    void fileMenuKeysInEachEditor_data();
    void fileMenuKeysInEachEditor();
    void mapDragIsOneStepAtAnyZoom();
    void spriteSlotsPastTheStripAreShownAndAsked();

private:
    // Owns the folder on disk, which is deleted with all its files when this is replaced or
    // destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
    // Built on the path of dir_, so it has to be renewed whenever dir_ is. Declared after dir_, it
    // is destroyed first.
    std::unique_ptr<ProgramFolder> folder_;
};

void EditorWindowsTest::init()
{
    // The new folder is made before the old one is let go, and from here until the next line
    // folder_ still names the old path. Keep the two assignments together and in this order.
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = std::make_unique<ProgramFolder>(dir_->path());
    // Saving a file does not create the folders above it, so both are made before a test writes
    // its first picture.
    QDir(dir_->path()).mkpath(QStringLiteral("images"));
    QDir(dir_->path()).mkpath(QStringLiteral("objects"));
}

void EditorWindowsTest::backgroundEditorEndToEnd()
{
    // The picture is 5 by 5 pieces of 20 x 12 pixels, each in a colour of its own. A pixel read
    // back later thus tells which piece was drawn there.
    const QString png = savePicture(piecesPicture(100, 60, 5, 5), folder_->imageFile(QStringLiteral("tiles.png")), "PNG");
    BackgroundEditorWindow window(*folder_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("новый объект[*] — Редактор карт"));
    // Splitting needs a picture, so the action is off until one is loaded.
    QVERIFY(!window.splitAction()->isEnabled());

    window.loadPicture(png);
    QVERIFY(window.splitAction()->isEnabled());
    // The split is 5 across without anything being set: 100 / 5 = 20.
    QCOMPARE(window.editor().fragmentWidth(), 20);

    // The map grows by the arrow keys of its fields.
    window.mapColumnsField()->setFocus();
    // The map starts one column wide, so two presses give 3. Both the editor and the field are
    // checked, since either could fall behind the other.
    QTest::keyClick(window.mapColumnsField(), Qt::Key_Up);
    QTest::keyClick(window.mapColumnsField(), Qt::Key_Up);
    QCOMPARE(window.editor().mapColumns(), 3);
    QCOMPARE(window.mapColumnsField()->value(), 3);
    window.mapRowsField()->setValue(2);
    QCOMPARE(window.editor().mapRows(), 2);

    // Choose fragment 7 (first palette column, seventh row) and paint two cells.
    FragmentPaletteGrid* palette = window.paletteGrid();
    // Fragments are numbered from 1 and run down the first palette column, so the cell at row
    // index 6 holds fragment 7.
    QTest::mouseClick(palette, Qt::LeftButton, {}, palette->cellRect(0, 6).center());
    QCOMPARE(window.editor().brush(), 7);
    QCOMPARE(shownAt(window.chosenFragmentView(), QPoint(24, 24)), pieceColour(7));
    MapGrid* map = window.mapGrid();
    QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(0, 0).center());
    QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(2, 1).center());
    // The first click paints 7 and the second, on a cell that already holds the brush, empties it.
    // The second click also leaves (1, 0) as the current cell, which the key press below starts
    // from.
    QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(1, 0).center());
    QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(1, 0).center()); // toggled back
    QCOMPARE(window.editor().mapCell(0, 0), 7);
    QCOMPARE(window.editor().mapCell(1, 0), 0);
    // The arrow keys make the next cell current, which paints it.
    QTest::keyClick(map, Qt::Key_Down, {}); // from (1, 0) to (1, 1)
    QCOMPARE(window.editor().mapCell(1, 1), 7);
    // The editor's number was checked above; this checks that the grid has drawn the fragment as
    // well.
    QCOMPARE(shownAt(map, map->cellRect(0, 0).center()), pieceColour(7));

    const QString obfPath = folder_->objectFile(QStringLiteral("forest.obf"));
    QVERIFY(window.saveTo(obfPath));
    // Saving a map writes two pictures of the same base name next to it, so a test that looks for
    // leftovers has three files to expect.
    QVERIFY(QFile::exists(folder_->objectFile(QStringLiteral("forest.png"))));
    QVERIFY(QFile::exists(folder_->objectFile(QStringLiteral("forest.bmp"))));

    // A new window opens the file and shows the painted map at once.
    BackgroundEditorWindow reopened(*folder_);
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QVERIFY(reopened.openFile(obfPath));
    // Only the cells are compared here. The sizes and the split are checked through the fields
    // below, which must have been filled from the file and not left at their starting values.
    QCOMPARE(reopened.editor().toObf(QString()).cells, window.editor().toObf(QString()).cells);
    QCOMPARE(reopened.mapColumnsField()->value(), 3);
    QCOMPARE(reopened.mapRowsField()->value(), 2);
    QCOMPARE(reopened.framesAcrossField()->value(), 5);
    QVERIFY(reopened.splitAction()->isEnabled());
    MapGrid* map2 = reopened.mapGrid();
    QCOMPARE(shownAt(map2, map2->cellRect(2, 1).center()), pieceColour(7));
    // An empty cell, number 0, is drawn white.
    QCOMPARE(shownAt(map2, map2->cellRect(1, 0).center()), QColor(Qt::white));

    // A new split by the field keeps the numbers and shows the new fragments.
    reopened.framesAcrossField()->setValue(2);
    QCOMPARE(reopened.editor().fragmentWidth(), 50);
    QCOMPARE(reopened.editor().mapCell(2, 1), 7);
    // Traced: the middle of that fragment is (25, 42). With pieces of 20 x 12 this is column 25 /
    // 20 = 1 and row 42 / 12 = 3, counted from 0, and 3 * 5 + 1 + 1 = 17.
    QCOMPARE(shownAt(map2, map2->cellRect(2, 1).center()), pieceColour(17)); // fragment 7 of 2 across is (0, 36)-(50, 48); its middle lies in piece 17 of the 5 x 5 picture

    // Saving again with the same content gives the same .obf bytes.
    const QByteArray obf = fileBytes(obfPath);
    reopened.framesAcrossField()->setValue(5);
    QVERIFY(reopened.saveTo(obfPath));
    QCOMPARE(fileBytes(obfPath), obf);

    reopened.clearMap();
    QCOMPARE(reopened.editor().mapCell(0, 0), 0);
    QCOMPARE(shownAt(map2, map2->cellRect(0, 0).center()), QColor(Qt::white));
}

void EditorWindowsTest::mapSizeFieldsTakeTypedNumbers_data()
{
    // One test serves both fields, and this column says which one a row types into. The key is
    // stored as an int and turned back into a Qt::Key where it is pressed.
    QTest::addColumn<bool>("columns");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("finish"); // the key that ends the typing
    QTest::addColumn<int>("size");
    // Return is the key of the main block and Enter, in the next row, that of the number pad. Qt
    // reports them as different keys, so both are tried.
    QTest::newRow("columns, Enter") << true << "15" << int(Qt::Key_Return) << 15;
    QTest::newRow("rows, Enter") << false << "20" << int(Qt::Key_Enter) << 20;
    QTest::newRow("columns, Tab to the next field") << true << "57" << int(Qt::Key_Tab) << 57;
    // 100 is the field's maximum, where the arrow key pressed at the end of the test must change
    // nothing.
    QTest::newRow("rows, the most") << false << "100" << int(Qt::Key_Return) << 100;
}

// A typed size is taken as a whole when the typing ends: one undo step,
// not one per digit, and the map shows it.
void EditorWindowsTest::mapSizeFieldsTakeTypedNumbers()
{
    QFETCH(bool, columns);
    QFETCH(QString, typed);
    QFETCH(int, finish);
    QFETCH(int, size);
    BackgroundEditorWindow window(*folder_);
    window.show();
    window.activateWindow();
    // Being shown is not enough here: keyboard focus, and Tab moving it on, need the window to be
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSpinBox* field = columns ? window.mapColumnsField() : window.mapRowsField();
    // Reads the size afresh at each call, from the editor and not from the field, so it shows
    // whether the typed number got through.
    const auto mapSize = [&] { return columns ? window.editor().mapColumns() : window.editor().mapRows(); };
    QCOMPARE(field->maximum(), 100);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // The field already holds 1. Selected, it is replaced by the first digit; otherwise the typed
    // digits would be added to it.
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key(finish));
    QCOMPARE(mapSize(), size);
    QCOMPARE(field->value(), size);
    // Typing 57 passes through 5. Had the map followed each digit, there would be two steps here.
    QCOMPARE(window.undoStack()->count(), 1);
    // The last column or row has to lie inside the grid, which shows that the widget itself has
    // grown with the map.
    const QRect corner = columns ? window.mapGrid()->cellRect(size - 1, 0) : window.mapGrid()->cellRect(0, size - 1);
    QVERIFY(window.mapGrid()->rect().contains(corner));
    // The arrows still step from there, and stop at the most.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Up);
    // 15 goes on to 16, while 100 stays at 100.
    QCOMPARE(mapSize(), qMin(size + 1, 100));
    // A single undo leads from 16 right back to 1 and not to 15: the arrow press has joined the
    // step of the typed number, since both change the same field.
    window.undoStack()->undo();
    QCOMPARE(mapSize(), 1);
}

void EditorWindowsTest::activeEditorEndToEnd()
{
    // 16 frames side by side, each 10 x 32 pixels in its own colour.
    const QString png = savePicture(piecesPicture(160, 32, 16, 1), folder_->imageFile(QStringLiteral("hero.png")), "PNG");
    ActiveEditorWindow window(*folder_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("новый объект[*] — Редактор активного объекта"));
    int asked = 0;
    // Stands in for the dialog that asks for a frame number, which would otherwise wait for a
    // user. The counter tells whether the window asked at all, and how often.
    window.setFrameNumberSource([&] { ++asked; return 5; });

    window.slotClicked(3); // no picture: nothing is asked
    QCOMPARE(asked, 0);
    window.loadPicture(png);

    // The release alone picks the direction, so no press is sent before it.
    QTest::mouseRelease(window.directionPicker(), Qt::LeftButton, {}, QPoint(10, 60));
    QCOMPARE(window.editor().direction(), 3);
    window.kindList()->setCurrentIndex(2);
    QCOMPARE(window.kindList()->currentText(), QStringLiteral("Атака"));
    QTest::mouseClick(window.slotPanel(3), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(asked, 1);
    QCOMPARE(shownAt(window.slotPanel(3), QPoint(28, 28)), pieceColour(5));
    // The neighbouring slot proves that only the clicked one was filled. It is white inside with a
    // black line at its left edge, hence the second reading at x = 0.
    QCOMPARE(shownAt(window.slotPanel(2), QPoint(28, 28)), QColor(Qt::white)); // empty square
    QCOMPARE(shownAt(window.slotPanel(2), QPoint(0, 28)), QColor(Qt::black));

    // Another kind shows its own (empty) slots; switching back shows frame 5 again.
    window.kindList()->setCurrentIndex(0);
    QCOMPARE(shownAt(window.slotPanel(3), QPoint(28, 28)), QColor(Qt::white));
    window.kindList()->setCurrentIndex(2);
    QCOMPARE(shownAt(window.slotPanel(3), QPoint(28, 28)), pieceColour(5));

    // The frame count field refuses 0.
    window.frameCountField()->setValue(0);
    QCOMPARE(window.editor().frameCount(), 1);
    window.frameCountField()->setValue(16);

    // The object goes to the top of the temporary folder, yet its picture is looked for below
    // where folder_ keeps objects: the place of the picture does not follow the path given to
    // saveTo.
    const QString obaPath = dir_->filePath(QStringLiteral("hero.oba"));
    QVERIFY(window.saveTo(obaPath));
    // Index 47 is the 48th line of the file. Lines end in CR LF and the split is at LF only, so
    // the CR stays on the piece.
    QCOMPARE(fileBytes(obaPath).split('\n').at(47), QByteArray("5\r"));
    QVERIFY(QFile::exists(folder_->objectFile(QStringLiteral("hero.bmp"))));
    QVERIFY(window.isVisible()); // the editor stays open after saving
}

void EditorWindowsTest::indicatorEditorSavesAndCloses()
{
    const QString bmp = savePicture(piecesPicture(64, 16, 4, 1), folder_->imageFile(QStringLiteral("heart.bmp")), "BMP");
    IndicatorEditorWindow window(*folder_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("новый объект[*] — Редактор индикатора"));
    // A new indicator has neither direction chosen. This third state matters for undo, which must
    // be able to come back to it.
    QVERIFY(!window.verticalOption()->isChecked() && !window.horizontalOption()->isChecked());
    const QString oblPath = dir_->filePath(QStringLiteral("heart.obl"));
    // A refused save returns false and also leaves the window open, though a successful one closes
    // it.
    QVERIFY(!window.saveTo(oblPath)); // no picture: nothing happens
    QVERIFY(window.isVisible());

    window.loadPicture(bmp);
    // Both are clicked in turn and the last one counts: the file below carries the line for the
    // horizontal option alone.
    QTest::mouseClick(window.verticalOption(), Qt::LeftButton);
    QTest::mouseClick(window.horizontalOption(), Qt::LeftButton);
    QVERIFY(window.saveTo(oblPath));
    // The size written is that of the whole picture, 64 x 16, not of one of its four pieces. The
    // comparison covers every byte, line ends included.
    QCOMPARE(fileBytes(oblPath), QByteArray("lives\r\n64\r\n16\r\ngor\r\n"));
    QVERIFY(QFile::exists(folder_->objectFile(QStringLiteral("heart.bmp"))));
    // Unlike the map and sprite editors, this one is finished by saving: it hides itself and
    // reports Accepted to whoever opened it.
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void EditorWindowsTest::chooserOpensTheChosenEditor_data()
{
    // The kind travels as an int and is cast back in the test to find the button.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("фоновый") << int(NewObjectDialog::Kind::Background) << QStringLiteral("новый объект[*] — Редактор карт");
    QTest::newRow("активный") << int(NewObjectDialog::Kind::Active) << QStringLiteral("новый объект[*] — Редактор активного объекта");
    QTest::newRow("индикатор") << int(NewObjectDialog::Kind::Indicator) << QStringLiteral("новый объект[*] — Редактор индикатора");
}

void EditorWindowsTest::chooserOpensTheChosenEditor()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    NewObjectDialog chooser(*folder_);
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QCOMPARE(chooser.windowTitle(), QStringLiteral("Выберите тип создаваемого объекта"));
    // The title bar holds the title in bold beside at least an icon and a
    // close button; narrower, the title is cut («Выберите т…ого объекта»).
    QFont bold = chooser.font();
    bold.setBold(true);
    QVERIFY(chooser.width() >= QFontMetrics(bold).horizontalAdvance(chooser.windowTitle()) + 100);
    QString seen;
    bool chooserHidden = false;
    // Must be queued before the click. The click opens a modal editor and returns only when that
    // is closed, so this runs inside the editor's own event loop, notes what is on screen and
    // closes it. A check written after the click would come too late, and without the close the
    // test would hang.
    QTimer::singleShot(0, [&] {
        QWidget* editor = QApplication::activeModalWidget();
        seen = editor ? editor->windowTitle() : QString();
        chooserHidden = !chooser.isVisible();
        // If no modal window came up there is nothing to close; the title then stays empty and the
        // comparison below fails instead of the test crashing here.
        if (editor)
            editor->close();
    });
    QTest::mouseClick(chooser.button(static_cast<NewObjectDialog::Kind>(kind)), Qt::LeftButton);
    QCOMPARE(seen, caption);
    QVERIFY(chooserHidden);
    // The chooser does not come back once the editor is closed. It is done, with Accepted as its
    // result.
    QVERIFY(!chooser.isVisible());
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
}

void EditorWindowsTest::frameNumberDialog()
{
    FrameNumberDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Введите номер кадра"));
    QCOMPARE(dialog.number(), 0);
    // The dialog hands over negative numbers as typed; it does not limit them to frames that
    // exist.
    dialog.numberField()->setValue(-4);
    QCOMPARE(dialog.number(), -4);
}

void EditorWindowsTest::closingAsksAboutUnsavedWork_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    const QList<NewObjectDialog::Kind> kinds{NewObjectDialog::Kind::Background, NewObjectDialog::Kind::Active,
                                             NewObjectDialog::Kind::Indicator};
    // Kept in the same order as kinds, since the loop takes both by the same index.
    const char* names[] = {"map", "sprite", "indicator"};
    for (int i = 0; i < kinds.size(); ++i) {
        // Cancel keeps the window open and No closes it without saving, which makes two rows for
        // each of the three editors.
        QTest::addRow("%s, Отмена", names[i]) << int(kinds[i]) << int(Answer::Cancel) << false;
        QTest::addRow("%s, Нет", names[i]) << int(kinds[i]) << int(Answer::No) << true;
    }
}

void EditorWindowsTest::closingAsksAboutUnsavedWork()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    const QString png = savePicture(piecesPicture(64, 16, 4, 1), folder_->imageFile(QStringLiteral("strip.png")), "PNG");
    const QString bmp = savePicture(piecesPicture(64, 16, 4, 1), folder_->imageFile(QStringLiteral("strip.bmp")), "BMP");
    std::unique_ptr<ObjectEditorWindow> window;
    // The editors share a base class, but the test needs calls on the concrete ones. These two
    // functions hide the difference, so everything after the switch is written once for all three.
    std::function<void()> edit;
    std::function<bool(const QString&)> save;
    QString savedName;
    switch (static_cast<NewObjectDialog::Kind>(kind)) {
    case NewObjectDialog::Kind::Background: {
        // The unique_ptr owns the window through its base class. The plain pointer is kept for the
        // lambdas, which are valid only while window holds the object.
        auto* w = new BackgroundEditorWindow(*folder_);
        window.reset(w);
        edit = [w, png] { w->loadPicture(png); };
        save = [w](const QString& path) { return w->saveTo(path); };
        savedName = QStringLiteral("my-meadow.obf");
        break;
    }
    case NewObjectDialog::Kind::Active: {
        auto* w = new ActiveEditorWindow(*folder_);
        window.reset(w);
        edit = [w, png] { w->loadPicture(png); };
        save = [w](const QString& path) { return w->saveTo(path); };
        savedName = QStringLiteral("my-hero.oba");
        break;
    }
    case NewObjectDialog::Kind::Indicator: {
        auto* w = new IndicatorEditorWindow(*folder_);
        window.reset(w);
        // The indicator is given the BMP, the other two editors the PNG.
        edit = [w, bmp] { w->loadPicture(bmp); };
        save = [w](const QString& path) { return w->saveTo(path); };
        savedName = QStringLiteral("my-lives.obl");
        break;
    }
    }
    QStringList asked;
    // Replaces the message box: each question is noted and the row's answer given at once, so
    // close() never waits for a user.
    window->setYesNoCancelQuestion([&](QWidget*, const QString& question) {
        asked << question;
        return Answer(answer);
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Nothing made yet: nothing to lose, nothing asked.
    QVERIFY(!window->hasUnsavedChanges());
    QVERIFY(!window->isWindowModified());

    edit();
    QVERIFY(window->hasUnsavedChanges());
    // The title's «*» says so.
    QVERIFY(window->isWindowModified());
    QVERIFY(window->windowTitle().startsWith(QStringLiteral("новый объект[*] — ")));
    window->close();
    // The whole list is compared, so this checks the wording and also that the question came
    // exactly once.
    QCOMPARE(asked, QStringList{QStringLiteral("Сохранить изменения в объекте «новый объект»?")});
    QCOMPARE(window->isVisible(), !closes);
    // With No the window is gone and the row ends. Only the Cancel rows go on, with the same
    // window still open and its work still unsaved.
    if (closes)
        return;

    // Saved, the window closes without a question (the indicator closes on saving).
    QVERIFY(save(folder_->objectFile(savedName)));
    QVERIFY(!window->hasUnsavedChanges());
    QVERIFY(!window->isWindowModified());
    QVERIFY2(window->windowTitle().startsWith(savedName + QStringLiteral("[*] — ")), qPrintable(window->windowTitle()));
    // The indicator is already hidden at this point, and closing it again changes nothing. For the
    // other two this is the real close, and the count of 1 is the question from before the save.
    window->close();
    QCOMPARE(asked.size(), 1);
    QVERIFY(!window->isVisible());
}

// Every window undoes its own steps back to what it held, and redoes them:
// "Отменить" and "Повторить" of its "Правка" menu walk the same states.
void EditorWindowsTest::fileMenuKeysInEachEditor_data()
{
    // Each editor gets a row for opening and one for saving. The key is a
    // QKeySequence::StandardKey stored as an int, and Qt turns it into the keys of the platform
    // the test runs on.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    const QList<std::pair<const char*, NewObjectDialog::Kind>> editors{
        {"map", NewObjectDialog::Kind::Background},
        {"sprite", NewObjectDialog::Kind::Active},
        {"indicator", NewObjectDialog::Kind::Indicator}};
    for (const auto& [name, kind] : editors) {
        QTest::addRow("%s, open", name) << int(kind) << QStringLiteral("открыть") << int(QKeySequence::Open);
        QTest::addRow("%s, save", name) << int(kind) << QStringLiteral("сохранить") << int(QKeySequence::Save);
    }
}

// Every editor's «Файл» answers the same standard keys, pressed anywhere in it.
void EditorWindowsTest::fileMenuKeysInEachEditor()
{
    QFETCH(int, kind);
    QFETCH(QString, item);
    QFETCH(int, key);
    std::unique_ptr<ObjectEditorWindow> window;
    switch (static_cast<NewObjectDialog::Kind>(kind)) {
    case NewObjectDialog::Kind::Background: window = std::make_unique<BackgroundEditorWindow>(*folder_); break;
    case NewObjectDialog::Kind::Active: window = std::make_unique<ActiveEditorWindow>(*folder_); break;
    case NewObjectDialog::Kind::Indicator: window = std::make_unique<IndicatorEditorWindow>(*folder_); break;
    }
    window->show();
    window->activateWindow();
    // Shortcuts act only in the active window, so being exposed would not do.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Finds the command as a user would, by the menu's title and the item's text. The title must
    // match exactly while the case of the item is ignored. If nothing matches, the pointer stays
    // null and the check below ends the row before it is used.
    QAction* action = nullptr;
    for (QMenu* menu : window->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("Файл"))
            for (QAction* a : menu->actions())
                if (a->text().compare(item, Qt::CaseInsensitive) == 0)
                    action = a;
    QVERIFY(action);
    const QKeySequence keys(static_cast<QKeySequence::StandardKey>(key));
    QCOMPARE(action->shortcut(), keys);
    // The spy has to listen before the keys are pressed.
    QSignalSpy triggered(action, &QAction::triggered);
    // Whatever the command asks (the open dialog) is dismissed.
    QTimer dismiss;
    // An open dialog runs its own event loop inside the key press, and a timer still fires there.
    // It repeats because the dialog may appear some rounds later than the first timeout. The
    // editor is left out, so that it isn't closed if it is itself the active modal widget.
    connect(&dismiss, &QTimer::timeout, &dismiss, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window.get())
            modal->close();
    });
    dismiss.start(0);
    QTest::keySequence(window.get(), keys);
    dismiss.stop();
    // Exactly one: the keys reached the command and did not set it off twice.
    QCOMPARE(triggered.count(), 1);
}

void EditorWindowsTest::undoAndRedoInEachEditor()
{
    const QString png = savePicture(piecesPicture(100, 60, 5, 5), folder_->imageFile(QStringLiteral("tiles.png")), "PNG");
    const QString bmp = savePicture(piecesPicture(64, 16, 4, 1), folder_->imageFile(QStringLiteral("heart.bmp")), "BMP");

    // Walks the window's steps back and forth through its menu actions.
    const auto walk = [](ObjectEditorWindow& window, const QList<QByteArray>& states,
                         const std::function<QByteArray()>& content) {
        QAction* undo = window.findChild<QAction*>(QStringLiteral("Отменить"));
        QAction* redo = window.findChild<QAction*>(QStringLiteral("Повторить"));
        QVERIFY(undo && redo);
        // One state more than steps: the map's 8 states are 7 steps. A change that pushed two
        // steps, or none, is caught here before the walk.
        QCOMPARE(window.undoStack()->count(), states.size() - 1);
        // The newest state is what the window shows now, so the first undo leads to the one before
        // it, index size - 2.
        for (int i = states.size() - 2; i >= 0; --i) {
            QVERIFY(undo->isEnabled());
            undo->trigger();
            QVERIFY2(content() == states[i], qPrintable(QStringLiteral("undo to state %1").arg(i)));
        }
        // At the first state there is nothing left to undo, so no step was made that the list
        // doesn't know of.
        QVERIFY(!undo->isEnabled());
        for (int i = 1; i < states.size(); ++i) {
            redo->trigger();
            QVERIFY2(content() == states[i], qPrintable(QStringLiteral("redo to state %1").arg(i)));
        }
        QVERIFY(!redo->isEnabled());
    };

    {
        BackgroundEditorWindow window(*folder_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The map's size and frames count before a picture too.
        const auto content = [&window] {
            const BackgroundEditor& e = window.editor();
            return editorContent(e) + QByteArray::number(e.mapColumns()) + 'x' + QByteArray::number(e.mapRows())
                + '/' + QByteArray::number(e.framesAcross());
        };
        QList<QByteArray> states{content()};
        window.loadPicture(png);
        states << content();
        // Row index 2 of the first palette column is fragment 3, the number the brush must still
        // have after the walk.
        QTest::mouseClick(window.paletteGrid(), Qt::LeftButton, {}, window.paletteGrid()->cellRect(0, 2).center());
        QCOMPARE(window.undoStack()->count(), 1); // choosing the brush is no step
        // The arrows of one field are one step.
        window.mapColumnsField()->setFocus();
        QTest::keyClick(window.mapColumnsField(), Qt::Key_Up);
        QTest::keyClick(window.mapColumnsField(), Qt::Key_Up);
        // Recorded once for two key presses, as they merge. Recording after each would make the
        // list longer than the stack.
        states << content();
        MapGrid* map = window.mapGrid();
        // Column 2 exists only since the field was raised to 3. Unlike the arrows of a field,
        // separate clicks on the map do not merge, so each adds a state.
        for (int column : {0, 2, 1}) {
            QTest::mouseClick(map, Qt::LeftButton, {}, map->cellRect(column, 0).center());
            states << content();
        }
        window.framesAcrossField()->setValue(4);
        states << content();
        window.clearMap();
        states << content();
        // The walk ends with every step redone, so the map is the cleared one again when it is
        // saved below.
        walk(window, states, content);
        // The brush stays as chosen while the steps come and go.
        QCOMPARE(window.editor().brush(), 3);
        // Saving marks the place of no changes; opening another object empties the steps.
        const QString obf = folder_->objectFile(QStringLiteral("meadow.obf"));
        QVERIFY(window.saveTo(obf));
        // Saving keeps the steps and only marks the present one as clean, while opening, even of
        // the same file, starts with an empty stack.
        QVERIFY(window.undoStack()->isClean());
        QVERIFY(window.openFile(obf));
        QCOMPARE(window.undoStack()->count(), 0);
    }
    {
        ActiveEditorWindow window(*folder_);
        // Every slot clicked gets frame 4, without a dialog.
        window.setFrameNumberSource([] { return 4; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto content = [&window] {
            return editorContent(window.editor()) + QByteArray::number(window.editor().frameCount());
        };
        QList<QByteArray> states{content()};
        window.loadPicture(png);
        states << content();
        window.slotClicked(2);
        states << content();
        // If changing the kind made a step, the stack would be longer than states, and the first
        // check of the walk would fail.
        window.kindList()->setCurrentIndex(1); // a view, not a step
        window.slotClicked(5);
        states << content();
        window.frameCountField()->setValue(8);
        states << content();
        walk(window, states, content);
        // The field too must follow the undo stack, not just the editor: after the last redo it
        // shows 8 again.
        QCOMPARE(window.frameCountField()->value(), 8);
    }
    {
        IndicatorEditorWindow window(*folder_);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto content = [&window] {
            // The orientation is added as a number so that choosing an option changes the text.
            return editorContent(window.editor()) + QByteArray::number(int(window.editor().orientation()));
        };
        QList<QByteArray> states{content()};
        window.loadPicture(bmp);
        states << content();
        QTest::mouseClick(window.verticalOption(), Qt::LeftButton);
        states << content();
        QTest::mouseClick(window.horizontalOption(), Qt::LeftButton);
        states << content();
        walk(window, states, content);
        QVERIFY(window.horizontalOption()->isChecked());
        // The options have to follow the stack backwards: the first undo brings back the vertical
        // one, the second the start with neither checked.
        window.undoStack()->undo();
        QVERIFY(window.verticalOption()->isChecked() && !window.horizontalOption()->isChecked());
        window.undoStack()->undo();
        QVERIFY(!window.verticalOption()->isChecked() && !window.horizontalOption()->isChecked());
    }
}

void EditorWindowsTest::mapDragIsOneStepAtAnyZoom()
{
    const QString png = savePicture(piecesPicture(100, 60, 5, 5), folder_->imageFile(QStringLiteral("tiles.png")), "PNG");
    BackgroundEditorWindow window(*folder_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadPicture(png);
    window.mapColumnsField()->setValue(10);
    window.mapRowsField()->setValue(5);
    QTest::mouseClick(window.paletteGrid(), Qt::LeftButton, {}, window.paletteGrid()->cellRect(0, 6).center());
    // Loading the picture and sizing the map were steps as well. Emptying the stack here lets the
    // counts below speak of the drawing alone.
    window.undoStack()->clear();
    MapGrid* map = window.mapGrid();

    window.zoomInAction()->trigger();
    window.zoomInAction()->trigger();
    QCOMPARE(map->zoom(), 3);
    // At 1× a cell is as large as a fragment, 20 x 12, so at 3× it is 60 x 36.
    QCOMPARE(map->cellRect(1, 1).size(), QSize(60, 36));
    // Ctrl + wheel steps too, and stops at 4×.
    for (int i = 0; i < 3; ++i) {
        // 120 is one notch of a common wheel. The first of the three takes the zoom from 3 to 4
        // and the other two must change nothing.
        QWheelEvent wheel(QPointF(5, 5), map->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &wheel);
    }
    QCOMPARE(map->zoom(), 4);
    QVERIFY(!window.zoomInAction()->isEnabled());
    window.zoomOutAction()->trigger();
    QCOMPARE(map->zoom(), 3);
    // Ctrl + wheel beside the map, on the grey of its scroll area, steps as well.
    QWidget* beside = map->parentWidget();
    QWheelEvent out(QPointF(beside->width() - 3, beside->height() - 3), beside->mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(beside, &out);
    QCOMPARE(map->zoom(), 2);
    // Ctrl+0 goes back to 1×, and Ctrl++ on from there.
    QCOMPARE(window.zoomResetAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    // Sent to the window and not to the map, so this tests the shortcut and not a key handler of
    // the grid.
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(map->zoom(), 1);
    // Back up to 3×, so that the drag below is tested at a zoom where widget pixels and picture
    // pixels differ.
    window.zoomInAction()->trigger();
    window.zoomInAction()->trigger();
    QCOMPARE(map->zoom(), 3);

    mouse(map, QEvent::MouseButtonPress, map->cellRect(1, 1).center());
    // The pointer jumps from column 1 to column 6 with no event in between, as a fast hand does.
    // Columns 2 to 5 must be painted all the same, so the grid has to fill the cells between two
    // positions.
    mouse(map, QEvent::MouseMove, map->cellRect(6, 1).center());
    mouse(map, QEvent::MouseMove, map->cellRect(6, 3).center());
    mouse(map, QEvent::MouseButtonRelease, map->cellRect(6, 3).center());
    for (int c = 1; c <= 6; ++c)
        QCOMPARE(window.editor().mapCell(c, 1), 7);
    QCOMPARE(window.editor().mapCell(6, 3), 7);
    // The cell left of the start stays empty: the stroke begins where the button went down.
    QCOMPARE(window.editor().mapCell(0, 1), 0);
    QCOMPARE(shownAt(map, map->cellRect(4, 1).center()), pieceColour(7));
    // All cells from press to release are one step, and a single undo takes the whole stroke back,
    // on screen as well.
    QCOMPARE(window.undoStack()->count(), 1);
    window.undoStack()->undo();
    QCOMPARE(window.editor().mapCell(4, 1), 0);
    QCOMPARE(shownAt(map, map->cellRect(4, 1).center()), QColor(Qt::white));

    // The fill (F) floods the empty map, Shift + drag with the eraser clears a rectangle.
    QCOMPARE(window.fillAction()->shortcut(), QKeySequence(Qt::Key_F));
    window.fillAction()->trigger();
    QCOMPARE(window.tool(), MapTool::Fill);
    // The undo above left the map empty, so all cells are connected and the fill runs from (2, 2)
    // to the far corner, which is (9, 4) in a map of 10 by 5.
    mouse(map, QEvent::MouseButtonPress, map->cellRect(2, 2).center());
    mouse(map, QEvent::MouseButtonRelease, map->cellRect(2, 2).center());
    QCOMPARE(window.editor().mapCell(9, 4), 7);
    window.eraserAction()->trigger();
    // The rectangle spans columns 1 to 3 and rows 1 to 2, both ends included. (2, 2) lies inside
    // it and (4, 2) is the first column outside.
    mouse(map, QEvent::MouseButtonPress, map->cellRect(1, 1).center(), Qt::ShiftModifier);
    mouse(map, QEvent::MouseMove, map->cellRect(3, 2).center(), Qt::ShiftModifier);
    mouse(map, QEvent::MouseButtonRelease, map->cellRect(3, 2).center(), Qt::ShiftModifier);
    QCOMPARE(window.editor().mapCell(2, 2), 0);
    QCOMPARE(window.editor().mapCell(4, 2), 7);
    // The fill and the rectangle. The undone drag is not counted, because pushing the fill dropped
    // it from the stack.
    QCOMPARE(window.undoStack()->count(), 2);
}

void EditorWindowsTest::spriteSlotsPastTheStripAreShownAndAsked()
{
    const QString png = savePicture(piecesPicture(160, 32, 16, 1), folder_->imageFile(QStringLiteral("hero.png")), "PNG");
    ActiveEditorWindow window(*folder_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadPicture(png);
    // The strip now has frames 1 to 8, each 160 / 8 = 20 pixels wide. Frame 3 exists and 12 does
    // not, which the rest of the test builds on.
    window.frameCountField()->setValue(8);
    // The strip's frames lie side by side, each where its number is written.
    QCOMPARE(window.frameStrip()->frameRect(1).left(), 0);
    // QRect::right() is the last pixel inside the rectangle, so the + 1 means that the frames
    // touch without a gap.
    QCOMPARE(window.frameStrip()->frameRect(2).left(), window.frameStrip()->frameRect(1).right() + 1);
    int number = 3;
    // The variable is captured by reference, so changing number before a click decides what that
    // click gets.
    window.setFrameNumberSource([&] { return number; });
    window.slotClicked(1);
    number = 12;
    window.slotClicked(2);
    // A number past the strip is accepted into the slot and marked, with a tool tip and in red,
    // instead of being refused. Slot 1 must not show the warning.
    QVERIFY(window.slotPanel(2)->toolTip().contains(QStringLiteral("Кадра 12 нет")));
    QCOMPARE(shownAt(window.slotPanel(2), QPoint(28, 56)), QColor(Qt::red));
    QVERIFY(!window.slotPanel(1)->toolTip().contains(QStringLiteral("нет")));
    QCOMPARE(window.animationView()->shownFrame(), 3); // one frame the strip has: it stands

    QStringList questions;
    Answer answer = Answer::No;
    window.setYesNoCancelQuestion([&](QWidget*, const QString& q) {
        questions << q;
        return answer;
    });
    // False tells the caller not to go on. On No the slot keeps 12, so the user can mend it by
    // hand.
    QVERIFY(!window.confirmSlotsPastStrip());
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().contains(QStringLiteral("ячейка 2: кадр 12")));
    QCOMPARE(window.editor().slotFrame(2), 12); // "Нет" keeps it
    // "Да" empties the slot, one step to undo, and the file can be written.
    answer = Answer::Yes;
    // Counted just before the answer, so the check below sees only the step that emptying adds.
    const int steps = window.undoStack()->count();
    QVERIFY(window.confirmSlotsPastStrip());
    QCOMPARE(window.editor().slotFrame(2), 0);
    // Only slots past the strip are emptied; frame 3 in slot 1 is untouched.
    QCOMPARE(window.editor().slotFrame(1), 3);
    QCOMPARE(window.undoStack()->count(), steps + 1);
    // With the slot empty it returns true without asking, which is why the number of questions
    // stays at 2: one answered No and one Yes.
    QVERIFY(window.confirmSlotsPastStrip()); // nothing left to ask about
    QCOMPARE(questions.size(), 2);

    // Saved and opened again in a new window: the same object, nothing to save.
    const QString obaPath = folder_->objectFile(QStringLiteral("hero.oba"));
    QVERIFY(window.saveTo(obaPath));
    ActiveEditorWindow reopened(*folder_);
    reopened.openFile(obaPath);
    QCOMPARE(reopened.editor().frames(), window.editor().frames());
    QCOMPARE(reopened.frameCountField()->value(), 8);
    // Loading fills the fields and slots, and none of that may count as a change by the user.
    QVERIFY(!reopened.hasUnsavedChanges());
    QCOMPARE(reopened.objectFileName(), QStringLiteral("hero.oba"));
}

// Makes the QApplication the windows need and runs the test slots. The include after it is needed
// because a class with Q_OBJECT is declared in a .cpp file, so its generated code has to be
// compiled in here.
QTEST_MAIN(EditorWindowsTest)
#include "editor_windows.moc"
