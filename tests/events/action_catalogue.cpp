// Every entry of the column menus against its exact texts.
#include "events/action_catalogue.h"

#include <QSet>
#include <QtTest>

using namespace karvento;

// QtTest keeps the cells of a data table as QVariant, so the enums used as column types below are
// declared to the meta-type system. The macro has to stand at global scope, and the using
// directive above lets it name the enums without their namespace.
Q_DECLARE_METATYPE(ActionDialog)
Q_DECLARE_METATYPE(ColumnMenu)

class ActionCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs this slot with everyEntry by the _data suffix and runs everyEntry once for each
    // row added here. Renaming one without the other breaks the pair.
    void everyEntry_data();
    void everyEntry();
    void menusInOrder();
    void specCases();
};

// Fills the table that everyEntry reads. Menu and path are the lookup key, column is the sheet
// column the action is placed in, and the remaining cells are what the lookup and the placement
// must give. The column has to belong to the menu, because everyEntry also checks
// columnMenu(column) against it: 1 goes with Special, 3 with Script, 4 with ObjectCategory, 5 with
// Control, 6 with Player and 11 with Object.
void ActionCatalogueTest::everyEntry_data()
{
    QTest::addColumn<ColumnMenu>("menu");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<ActionDialog>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("objects");
    using D = ActionDialog;
    using M = ColumnMenu;
    // Expected list for actions that record no object.
    const QStringList none;
    // V is "скорость + 5", W its translation, G = 3; object columns use column 11 (object 4).
    auto row = [&](const char* name, M menu, int column, QStringList path, D dialog, const char* text,
                   const char* code, QStringList objects) {
        // The values are streamed in the order of the addColumn calls above, and their types must
        // match those columns. The texts are decoded from UTF-8 so that the Cyrillic literals
        // compare equal to the stored strings.
        QTest::newRow(name) << menu << column << path << dialog << QString::fromUtf8(text)
                            << QString::fromUtf8(code) << objects;
    };
    // The text side takes the value as it was typed and the code side takes its translation, so
    // one sample value appears as "скорость + 5" on the left and as speed+5 on the right.
    row("upper edge", M::Special, 1, {"установка края экрана", "верхняя сторона"}, D::Value,
        "верхний край экрана = скорость + 5", "{delraspy=speed+5;}", none);
    row("left edge", M::Special, 1, {"установка края экрана", "левая сторона"}, D::Value,
        "левый край экрана = скорость + 5", "{delraspx=speed+5;}", none);
    row("set a variable", M::Special, 1, {"Переменные", "установить"}, D::VariableValue, "очки = скорость + 5",
        "{score=speed+5;}", none);
    // The brackets keep the value together as one operand. They matter most in the subtraction
    // below: with score 20 and speed 3, score-(speed+5) gives 12, while score-speed+5 would give
    // 22.
    row("add to a variable", M::Special, 1, {"Переменные", "добавить"}, D::VariableValue, "очки + скорость + 5",
        "{score=score+(speed+5);}", none);
    row("take from a variable", M::Special, 1, {"Переменные", "отнять"}, D::VariableValue, "очки - скорость + 5",
        "{score=score-(speed+5);}", none);
    // Both halves arrive ready-made in messageShown and messageJava. The entry adds just the call
    // around the argument list, so the "2 с" of the text and the 2000 of the code are made to
    // agree by whoever fills the parameters.
    row("message", M::Special, 1, {"сообщение"}, D::Message, "сообщение «Привет» в центре, 2 с",
        "{message(\"Привет\",0,2000);}", none);
    row("next level", M::Script, 3, {"следующий уровень"}, D::None, "уровень+1", "{etap=etap+1;}", none);
    row("previous level", M::Script, 3, {"предыдущий уровень"}, D::None, "уровень-1", "{etap=etap-1;}", none);
    // Levels are shown to the user one higher than etap holds them, hence the trailing -1: a typed
    // 3 becomes etap=3-1, which is 2.
    row("go to level", M::Script, 3, {"переход на уровень"}, D::Value, "уровень = скорость + 5",
        "{etap=speed+5-1;}", none);
    row("ignore control", M::Control, 5, {"управление игроком", "игнорировать"}, D::None,
        "управление: игнорировать", "{control=false;}", none);
    row("return control", M::Control, 5, {"управление игроком", "вернуть"}, D::None, "управление: возобновить",
        "{control=true;}", none);
    row("set lives", M::Player, 6, {"число жизней", "установить"}, D::Value, "жизни = скорость + 5",
        "{life=speed+5;}", none);
    // No brackets are needed here, since adding speed+5 to life gives the same sum with or without
    // them.
    row("add lives", M::Player, 6, {"число жизней", "добавить"}, D::Value, "увеличение жизней = скорость + 5",
        "{life=life+speed+5;}", none);
    row("set speed", M::Player, 6, {"скорость", "установить"}, D::Value, "скорость = скорость + 5",
        "{speed=speed+5;}", none);
    // This entry shows the translated value in its text, where "set speed" above shows the typed
    // one. The expected string is therefore speed+5 on both sides.
    row("add speed shows W", M::Player, 6, {"скорость", "добавить"}, D::Value, "увеличение скорости = speed+5",
        "{speed=speed+speed+5;}", none);
    // The letter is written as an escape because Cyrillic Ha looks like Latin X but is a different
    // character. With the Latin letter, both the path lookup and the comparison of the text would
    // fail.
    row("set X, Cyrillic Ha", M::Object, 11, {"позиция", "задать \u0425"}, D::Value, "\u0425=speed+5",
        "{raspxobd[gr_obj[4][kr4]]=speed+5;}", {"4"});
    row("set Y", M::Object, 11, {"позиция", "задать Y"}, D::Value, "Y=speed+5",
        "{raspyobd[gr_obj[4][kr4]]=speed+5;}", {"4"});
    // gr_obj[4][kr4] is the index of the current instance of object 4. Frame stepping calls a
    // method on the obj element at that index, while the visibility and mode actions write to
    // arrays under the same index.
    row("next frame", M::Object, 11, {"анимация", "изменить", "номер кадра", "следующий"}, D::None,
        "кадр анимации: следующий", "{obj[gr_obj[4][kr4]].nextFrame();}", {"4"});
    row("previous frame", M::Object, 11, {"анимация", "изменить", "номер кадра", "предыдущий"}, D::None,
        "кадр анимации: предыдущий", "{obj[gr_obj[4][kr4]].prevFrame();}", {"4"});
    row("visible", M::Object, 11, {"видимость", "видимый"}, D::None, "видимый",
        "{vis_obj[gr_obj[4][kr4]]=true;}", {"4"});
    row("invisible", M::Object, 11, {"видимость", "невидимый"}, D::None, "невидимый",
        "{vis_obj[gr_obj[4][kr4]]=false;}", {"4"});
    // The only action here built as an if with an else. Its code ends in two closing braces, which
    // is why everyEntry accepts "}}" as well as ";}" at the end.
    row("toggle visibility", M::Object, 11, {"видимость", "изменить"}, D::None, "изменение видимости",
        "{if(vis_obj[gr_obj[4][kr4]]==false){vis_obj[gr_obj[4][kr4]]=true;}else{vis_obj[gr_obj[4][kr4]]=false;}}",
        {"4"});
    row("rest", M::Object, 11, {"режим", "спокойствие"}, D::None, "режим: спокойствие",
        "{objtip[gr_obj[4][kr4]]=1;}", {"4"});
    // The second object comes from g = 3 and enters the code as its instance index kr3, stored in
    // kd. The column's own object is recorded first and the chosen one second, so the list is 4,
    // then 3.
    row("pursuit", M::Object, 11, {"режим", "преследование"}, D::ObjectNumber, "режим: преследование",
        "{objtip[gr_obj[4][kr4]]=2;kd=kr3;}", {"4", "3"});
    row("attack", M::Object, 11, {"режим", "атака"}, D::ObjectNumber, "режим: атака",
        "{objtip[gr_obj[4][kr4]]=3;kd=kr3;}", {"4", "3"});
    row("death", M::Object, 11, {"режим", "смерть"}, D::None, "режим: смерть", "{objtip[gr_obj[4][kr4]]=5;}",
        {"4"});
    // The game's verbs: each a call of GameLevel (draft/README.md).
    row("restart level", M::Script, 3, {"перезапуск текущего уровня"}, D::None, "перезапуск уровня",
        "{restartLevel();}", none);
    row("restart game", M::Script, 3, {"перезапуск игры"}, D::None, "перезапуск игры", "{restartGame();}", none);
    row("game over", M::Script, 3, {"конец игры"}, D::None, "конец игры", "{endGame(false);}", none);
    row("win", M::Script, 3, {"победа"}, D::None, "победа", "{endGame(true);}", none);
    // The object number g goes into the call as a plain 3, without a gr_obj lookup. The first
    // coordinate comes from v and w, the second from v2 and w2. Nothing is recorded, although the
    // code mentions objects 3 and 1.
    row("create, G a number not a loop", M::ObjectCategory, 4, {"создать объект"}, D::CreateObject,
        "создать объект 3: Х=скорость + 5, Y=Х[объект1]", "{create(3,speed+5,obj[1].getX());}", none);
    row("destroy", M::Object, 11, {"уничтожить"}, D::None, "уничтожить", "{destroy(gr_obj[4][kr4]);}", {"4"});
    // The parameters carry just the number 3. The code uses it as it is, and the text shows the
    // name that belongs to it.
    row("animation type", M::Object, 11, {"анимация", "изменить", "тип анимации"}, D::AnimationType,
        "тип анимации: смерть", "{setAnimation(gr_obj[4][kr4],3);}", {"4"});
    row("animation speed", M::Object, 11, {"анимация", "изменить", "скорость анимации"}, D::Value,
        "скорость анимации = скорость + 5", "{setAnimationSpeed(gr_obj[4][kr4],speed+5);}", {"4"});
    row("set frame", M::Object, 11, {"анимация", "изменить", "номер кадра", "установить"}, D::Value,
        "номер кадра = скорость + 5", "{setFrameNumber(gr_obj[4][kr4],speed+5);}", {"4"});
    row("stop animation", M::Object, 11, {"анимация", "остановить"}, D::None, "анимация: остановить",
        "{stopAnimation(gr_obj[4][kr4]);}", {"4"});
    row("start animation", M::Object, 11, {"анимация", "начать"}, D::None, "анимация: начать",
        "{startAnimation(gr_obj[4][kr4]);}", {"4"});
    // Avoidance is a call that receives the full index of both objects, unlike pursuit and attack,
    // which set objtip and kd directly. The recorded objects follow the same order as there.
    row("avoid", M::Object, 11, {"режим", "избегание"}, D::ObjectNumber, "режим: избегание",
        "{avoid(gr_obj[4][kr4],gr_obj[3][kr3]);}", {"4", "3"});
    row("camera", M::Object, 11, {"камера следует за объектом"}, D::None, "камера следует за объектом",
        "{follow(gr_obj[4][kr4]);}", {"4"});
    // The event text need not repeat the menu wording: here it adds a word to the path. The path
    // serves as the lookup key and the text is what the cell stores, so a change to one leaves the
    // other as it was.
    row("keep inside", M::Object, 11, {"не выходить за край"}, D::None, "не выходить за край уровня",
        "{keepInside(gr_obj[4][kr4]);}", {"4"});
    row("jump", M::Object, 11, {"платформер", "прыгнуть"}, D::None, "прыгнуть", "{jump(gr_obj[4][kr4]);}", {"4"});
    row("jump strength", M::Object, 11, {"платформер", "установить силу прыжка"}, D::Value,
        "сила прыжка = скорость + 5", "{setJumpStrength(gr_obj[4][kr4],speed+5);}", {"4"});
    row("stop a platformer", M::Object, 11, {"платформер", "остановить"}, D::None, "остановить прыжок и падение",
        "{stopMoving(gr_obj[4][kr4]);}", {"4"});
}

// Takes one row of the table, looks the entry up, checks its flags and dialog, then places it
// through an EventSheet and reads the result back from the project. This covers the catalogue
// texts and the way placeAction stores them in one pass.
void ActionCatalogueTest::everyEntry()
{
    QFETCH(ColumnMenu, menu);
    QFETCH(int, column);
    QFETCH(QStringList, path);
    QFETCH(QStringList, objects);
    const ActionEntry* entry = findAction(menu, path);
    // A failed QVERIFY2 returns from the test, so the lines below can dereference the pointer. The
    // joined path in the message tells which entry was not found.
    QVERIFY2(entry, qPrintable(path.join(" > ")));
    QVERIFY(entry->enabled && entry->handled);
    QTEST(entry->dialog, "dialog");
    QCOMPARE(columnMenu(column), menu);

    // Placed through the sheet into row 2 of level 4, with the column's object.
    Project project;
    // Gives level 4 two rows, so that the cell chosen below lies in an existing row.
    project.rowCount[4] = 2;
    EventSheet sheet(project, 4);
    // The sheet is addressed in pixels with a step of 33 per cell. Column 11 gives x = 543 and row
    // 2 gives y = 69, and the result is then expected in events[4][2] under that same column.
    sheet.setCurrentCell(33 * column + 180, 33 * 2 + 3);
    // One set of parameters serves all the rows, and an entry uses just the values its pieces ask
    // for. Both v and its translation w are given by hand, so translating values plays no part in
    // this test.
    ActionParams p;
    p.g = 3;
    p.v = "скорость + 5";
    p.w = "speed+5";
    // Only the shown name is given; the code name score is found from it.
    p.variable = "очки";
    p.messageShown = "сообщение «Привет» в центре, 2 с";
    p.messageJava = "\"Привет\",0,2000";
    p.v2 = "Х[объект1]";
    p.w2 = "obj[1].getX()";
    p.animation = 3;
    placeAction(sheet, *entry, p);
    const EventRow& row = project.events[4][2];
    QTEST(row.actionText[column], "text");
    QTEST(row.actionCode[column], "code");
    QStringList recorded;
    // Object slots count from 1 to 5 and empty ones are skipped, so the collected list can be
    // compared with the expected one in slot order.
    for (int i = 1; i <= 5; ++i)
        if (!row.actionObjects[column][i].isEmpty())
            recorded << row.actionObjects[column][i];
    QCOMPARE(recorded, objects);
    QCOMPARE(project.actionCount[4], 1);
    // Every statement is a block.
    QVERIFY(row.actionCode[column].startsWith('{'));
    QVERIFY(row.actionCode[column].endsWith(";}") || row.actionCode[column].endsWith("}}"));
}

// Flattens the catalogue into one line per entry and compares the whole list. An added, removed,
// renamed or moved entry shows up here, and the list below has to be changed together with the
// catalogue.
void ActionCatalogueTest::menusInOrder()
{
    QStringList lines;
    // The brackets around the conditional parts are needed because ?: binds more loosely than +.
    // The "no handler" mark is given just to enabled entries, so a line can't carry both marks.
    for (const ActionEntry& e : actionCatalogue())
        lines << columnMenuName(e.menu) + ": " + e.menuPath.join(" > ") + (e.enabled ? "" : " (disabled)")
                + (e.enabled && !e.handled ? " (no handler)" : "");
    QCOMPARE(lines, QStringList({
        "conditionMenu: Добавить условие (no handler)",
        "specialMenu: установка края экрана > верхняя сторона",
        "specialMenu: установка края экрана > левая сторона",
        "specialMenu: Переменные > установить",
        "specialMenu: Переменные > добавить",
        "specialMenu: Переменные > отнять",
        "specialMenu: сообщение",
        "soundMenu: звук > проиграть",
        "soundMenu: музыка > включить",
        "soundMenu: музыка > выключить",
        "soundMenu: тон",
        "soundMenu: тишина",
        "scriptMenu: следующий уровень",
        "scriptMenu: предыдущий уровень",
        "scriptMenu: переход на уровень",
        "scriptMenu: перезапуск текущего уровня",
        "scriptMenu: перезапуск игры",
        "scriptMenu: конец игры",
        "scriptMenu: победа",
        "objectCategoryMenu: создать объект",
        "controlMenu: управление игроком > игнорировать",
        "controlMenu: управление игроком > вернуть",
        "playerMenu: число жизней > установить",
        "playerMenu: число жизней > добавить",
        "playerMenu: скорость > установить",
        "playerMenu: скорость > добавить",
        "objectMenu: уничтожить",
        "objectMenu: позиция > задать \u0425",
        "objectMenu: позиция > задать Y",
        "objectMenu: анимация > изменить > тип анимации",
        "objectMenu: анимация > изменить > скорость анимации",
        "objectMenu: анимация > изменить > номер кадра > следующий",
        "objectMenu: анимация > изменить > номер кадра > предыдущий",
        "objectMenu: анимация > изменить > номер кадра > установить",
        "objectMenu: анимация > остановить",
        "objectMenu: анимация > начать",
        "objectMenu: видимость > видимый",
        "objectMenu: видимость > невидимый",
        "objectMenu: видимость > изменить",
        "objectMenu: режим > спокойствие",
        "objectMenu: режим > преследование",
        "objectMenu: режим > избегание",
        "objectMenu: режим > атака",
        "objectMenu: режим > смерть",
        "objectMenu: камера следует за объектом",
        "objectMenu: не выходить за край",
        "objectMenu: платформер > прыгнуть",
        "objectMenu: платформер > установить силу прыжка",
        "objectMenu: платформер > остановить",
    }));
    // Nothing of the menus is shown greyed any more.
    for (const ActionEntry& e : actionCatalogue())
        QVERIFY2(e.enabled, qPrintable(e.menuPath.join(" > ")));
}

void ActionCatalogueTest::specCases()
{
    // Writes out three placements on one sheet, with slot numbers checked one by one. The sheet is
    // made without a level argument and works on level 1.
    Project project;
    project.rowCount[1] = 2;
    EventSheet sheet(project);

    // "задать Х" in column 9 with 5.
    sheet.setCurrentCell(33 * 9 + 170, 40);
    ActionParams p;
    p.v = "5";
    p.w = "5";
    placeAction(sheet, *findAction(ColumnMenu::Object, {"позиция", "задать \u0425"}), p);
    QCOMPARE(project.events[1][1].actionText[9], QStringLiteral("\u0425=5"));
    QCOMPARE(project.events[1][1].actionCode[9], QStringLiteral("{raspxobd[gr_obj[2][kr2]]=5;}"));
    QCOMPARE(project.events[1][1].actionObjects[9][1], QStringLiteral("2"));
    // Before ::, a name is looked up among namespaces and types only, so the local variable sheet
    // does not hide the namespace. Column 9 belongs to object 2, as column 8 belongs to object 1
    // and column 11 to object 4.
    QCOMPARE(sheet::objectOfColumn(sheet.currentCell().column), 2);

    // "преследование" in column 8 with G = 3 records 1, then 3.
    sheet.setCurrentCell(33 * 8 + 170, 70);
    // The parameters are reused, so v and w still hold 5. Pursuit takes no value and its code
    // shows no trace of them.
    p.g = 3;
    placeAction(sheet, *findAction(ColumnMenu::Object, {"режим", "преследование"}), p);
    QCOMPARE(project.events[1][2].actionCode[8], QStringLiteral("{objtip[gr_obj[1][kr1]]=2;kd=kr3;}"));
    QCOMPARE(project.events[1][2].actionObjects[8][1], QStringLiteral("1"));
    QCOMPARE(project.events[1][2].actionObjects[8][2], QStringLiteral("3"));

    // Screen edges record no object.
    sheet.setCurrentCell(210, 40);
    // g is still 3 from the placement before, yet the object slot must stay empty, because this
    // entry's code refers to no object.
    placeAction(sheet, *findAction(ColumnMenu::Special, {"установка края экрана", "левая сторона"}), p);
    QCOMPARE(project.events[1][1].actionObjects[1][1], QString());
    // Three placements into three different cells count as three actions, whichever rows they are
    // in.
    QCOMPARE(project.actionCount[1], 3);
}

// Supplies a main that runs the slots without creating an application object. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(ActionCatalogueTest)
#include "action_catalogue.moc"
