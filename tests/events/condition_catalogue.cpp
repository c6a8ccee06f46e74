// Every entry of the condition catalogue against its exact texts.
#include "events/condition_catalogue.h"
#include "events/event_sheet.h"
#include "events/value_dialogs.h"

#include <QSet>
#include <QtTest>

using namespace karvento;

// Needed for the enum columns of the data table, which QtTest stores and fetches by meta type.
Q_DECLARE_METATYPE(ConditionDialog)
Q_DECLARE_METATYPE(ConditionMenu)

class ConditionCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void everyEntry_data();
    void everyEntry();
    void disabledEntries();
    void specCases();
    void collisionWithItselfRecordsOnce();
};

// One set of parameters for all rows of the table. The values are chosen to be told apart in the
// results: objects 2 and 4, radii 10 and 50, timer value 1050.
static ConditionParams sample()
{
    ConditionParams p;
    p.n = 2;
    p.m = 4;
    p.level = 3;
    // Stands in for whatever a dialog returns. Entries that show this part put it in their text
    // unchanged, so the timer and detection rows below read "==скорость" as well.
    p.partText = "==скорость";
    p.partCode = "==speed";
    p.timerValue = 1050;
    p.keyToken = "#";
    p.keyCode = "35";
    p.minRadius = 10;
    p.maxRadius = 50;
    p.variable = "очки";
    p.animation = 2;
    return p;
}

// Expected results for the parameters of sample(). A change to a value there changes the strings
// in many rows here.
void ConditionCatalogueTest::everyEntry_data()
{
    QTest::addColumn<ConditionMenu>("menu");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<ConditionDialog>("dialog");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("objects");
    // Marks the entries that count as an additional event. everyEntry checks the flag on the
    // entry, on the built condition and in the project's event count.
    QTest::addColumn<bool>("extra");
    using D = ConditionDialog;
    using M = ConditionMenu;
    const M O = M::Object;
    const QStringList none;
    auto row = [&](const char* name, M menu, QStringList path, D dialog, const char* text, const char* code,
                   QStringList objects, bool extra = false) {
        QTest::newRow(name) << menu << path << dialog << QString::fromUtf8(text) << QString::fromUtf8(code)
                            << objects << extra;
    };
    row("Всегда", M::Special, {"Всегда"}, D::None, "Всегда", "(obtime>0)", none);
    // The entry adds nothing but brackets around the part. For this dialog the part normally
    // brings both sides of the comparison, as compareTwo makes it; the sample has no left side, so
    // the result starts with ==.
    row("two values", M::Special, {"Сравнение двух значений"}, D::TwoValueComparison, "==скорость", "(==speed)", none,
        true);
    // Here the entry supplies the left side itself: the variable's shown name in the text and its
    // code name score in the code.
    row("variable", M::Special, {"Сравнение переменной со значением..."}, D::VariableComparison, "очки ==скорость",
        "(score==speed)", none);
    // A window and not a single moment: it holds while obtime is from 0 to 9, so the condition
    // does not depend on being tested at exactly 0.
    row("level start", M::Script, {"Начало уровня"}, D::None, "Начало уровня", "((obtime>=0)&(obtime<10))", none);
    row("level end", M::Script, {"Конец уровня"}, D::None, "Конец уровня", "(etap_level==\"end\")", none);
    row("game end", M::Script, {"Конец игры"}, D::None, "Конец игры", "(etap_game==\"end\")", none);
    row("object count", M::ObjectCategory, {"Сравнение общего число объектов со значением..."}, D::SingleValueComparison,
        "кол-во объектов ==скорость", "(nobject==speed)", none);
    // The press test uses the key's code, 35, and the name of the data object carries the level
    // less one. The text shows the key's token instead.
    row("key press, level 3 is game level 2", M::Control, {"Нажатие на клавишу..."}, D::KeySelection,
        "нажатие клавиши #", "(etap2data.keyCode1==35)", none);
    // The double press compares with the token and not with the code. "#" can't stand as an
    // operand in Java, so it becomes the name pound.
    row("double press, # is pound", M::Control, {"Двойное нажатие на клавишу..."}, D::KeySelection,
        "дв. нажатие клавиши #", "(dbkey==pound)", none);
    row("any key", M::Control, {"Нажатие на любую клавишу"}, D::None, "Любая клавиша", "(anykey==true)", none);
    row("speed", M::Player, {"Сравнение скорости игрока со значением..."}, D::SingleValueComparison, "скорость ==скорость",
        "(speed==speed)", none);
    row("lives", M::Player, {"Сравнение числа жизней игрока со значением.."}, D::SingleValueComparison,
        "жизни ==скорость", "(life==speed)", none);
    row("no lives", M::Player, {"Когда число жизней игрока равно нулю"}, D::None, "Число жизней равно 0", "(life==0)",
        none);
    // With whole-number division this is the remainder of obtime by 1050. At 2100 it is
    // 2100-2*1050 = 0 and the condition holds; at 2110 it is 10 and it doesn't. It also holds at
    // 0.
    row("every", M::Timer, {"Каждую..."}, D::Timer, "каждые ==скорость", "(obtime-(obtime/1050)*1050==0)", none);
    // Equality is a window ten units wide, from 1050 up to but not including 1060, as with the
    // level start above.
    row("timer equal", M::Timer, {"Таймер равен значению..."}, D::Timer, "Таймер равен ==скорость",
        "((obtime>=1050)&(obtime<1050+10))", none);
    row("timer greater", M::Timer, {"Таймер больше значения..."}, D::Timer, "Таймер больше ==скорость", "(obtime>1050)",
        none);
    row("timer less", M::Timer, {"Таймер меньше значения..."}, D::Timer, "Таймер меньше ==скорость", "(obtime<1050)",
        none);
    // Tests a square ring around the second object, not a circle. Both differences must lie within
    // 50, and at least one must be beyond 10: 5 and 20 pass, 5 and 5 are too near, 50 and 0 are
    // too far. The last part leaves out a first object whose objtip is 5, the value the "death"
    // row tests.
    row("detection", O, {"обнаружение объекта"}, D::Detection, "==скорость",
        "((obj[gr_obj[2][kr2]].getX()-obj[gr_obj[4][kr4]].getX()<50)"
        "&(obj[gr_obj[2][kr2]].getX()-obj[gr_obj[4][kr4]].getX()>-50)"
        "&(obj[gr_obj[2][kr2]].getY()-obj[gr_obj[4][kr4]].getY()<50)"
        "&(obj[gr_obj[2][kr2]].getY()-obj[gr_obj[4][kr4]].getY()>-50)"
        "&((obj[gr_obj[2][kr2]].getX()-obj[gr_obj[4][kr4]].getX()>10)"
        "|(obj[gr_obj[2][kr2]].getX()-obj[gr_obj[4][kr4]].getX()<-10)"
        "|(obj[gr_obj[2][kr2]].getY()-obj[gr_obj[4][kr4]].getY()>10)"
        "|(obj[gr_obj[2][kr2]].getY()-obj[gr_obj[4][kr4]].getY()<-10)))"
        "&(objtip[gr_obj[2][kr2]]!=5)",
        {"2", "4"}, true);
    // Unlike detection, which shows only the part from the dialog, this text names both objects.
    // They are recorded in the same order as they appear in the code.
    row("collision", O, {"столкновение", "с активным объектом"}, D::ObjectNumber, "столкновение 2 с 4",
        "(obj[gr_obj[2][kr2]].collidesWith(obj[gr_obj[4][kr4]],false))", {"2", "4"});
    row("rest", O, {"режим", "спокойствие"}, D::None, "спокойствие объекта 2", "(objtip[gr_obj[2][kr2]]==1)", {"2"});
    row("movement", O, {"режим", "перемещение"}, D::None, "перемещение объекта 2", "(objtip[gr_obj[2][kr2]]==2)",
        {"2"});
    row("attack", O, {"режим", "атака"}, D::None, "атака объекта 2", "(objtip[gr_obj[2][kr2]]==3)", {"2"});
    row("death", O, {"режим", "смерть"}, D::None, "смерть объекта 2", "(objtip[gr_obj[2][kr2]]==5)", {"2"});
    // The escape marks the Cyrillic letter in both the path and the text; a Latin X would look the
    // same and match neither.
    row("x, Cyrillic Ha", O, {"координаты", "сравнение \u0425-координаты объекта со значением"},
        D::SingleValueComparison, "\u0425-координата объекта2 ==скорость", "(obj[gr_obj[2][kr2]].getX()==speed)",
        {"2"});
    row("y, Latin Y", O, {"координаты", "сравнение Y-координаты объекта со значением"}, D::SingleValueComparison,
        "Y-координата объекта2 ==скорость", "(obj[gr_obj[2][kr2]].getY()==speed)", {"2"});
    row("visible", O, {"видимость", "если объект видимый"}, D::None, "объект 2 видимый",
        "(vis_obj[gr_obj[2][kr2]]==true)", {"2"});
    row("invisible", O, {"видимость", "если объект невидимый"}, D::None, "объект 2 невидимый",
        "(vis_obj[gr_obj[2][kr2]]==false)", {"2"});
    row("frame", O, {"анимация", "сравнение текущего кадра со значением..."}, D::SingleValueComparison,
        "номер кадра2 ==скорость", "(obj[gr_obj[2][kr2]].getFrame()==speed)", {"2"});
    row("sound playing", M::Sound, {"звук играет?"}, D::None, "звук играет", "(Sounds.playing())", none);
    // Takes the first object alone, without asking for a second number, so one object is recorded.
    row("any background", O, {"столкновение", "с любым фоновым объектом"}, D::None, "столкновение 2 с фоном",
        "(hitsAnyMap(gr_obj[2][kr2]))", {"2"});
    row("on ground", O, {"платформер", "на земле?"}, D::None, "объект 2 на земле", "(onGround(gr_obj[2][kr2]))",
        {"2"});
    row("in a jump", O, {"платформер", "в прыжке?"}, D::None, "объект 2 в прыжке", "(inJump(gr_obj[2][kr2]))", {"2"});
    row("falling", O, {"платформер", "падает?"}, D::None, "объект 2 падает", "(falling(gr_obj[2][kr2]))", {"2"});
    // Mode 4 completes the values tested above: 1 for rest, 2 for movement, 3 for attack and 5 for
    // death.
    row("avoiding", O, {"режим", "избегание"}, D::None, "избегание объекта 2", "(objtip[gr_obj[2][kr2]]==4)", {"2"});
    // The sample's animation number 2 goes into the code as it is and into the text as its name.
    row("animation shown", O, {"анимация", "какая анимация проигрывается?"}, D::AnimationType, "анимация 2: покой",
        "(animationOf(gr_obj[2][kr2])==2)", {"2"});
}

// Checks a row twice: first the condition as assembleCondition returns it, then the same condition
// after the sheet has stored it in a project. A difference in the second half alone points to the
// storing step.
void ConditionCatalogueTest::everyEntry()
{
    QFETCH(ConditionMenu, menu);
    QFETCH(QStringList, path);
    const ConditionEntry* entry = findCondition(menu, path);
    QVERIFY2(entry, qPrintable(path.join(" > ")));
    QVERIFY(entry->enabled);
    QTEST(entry->dialog, "dialog");
    QTEST(entry->countsExtraEvent, "extra");
    const BuiltCondition built = assembleCondition(*entry, sample());
    QTEST(built.text, "text");
    QTEST(built.code, "code");
    QTEST(built.objects, "objects");
    QTEST(built.countsExtraEvent, "extra");

    // Stored into a fresh row through the sheet, the same texts and objects.
    Project project;
    // Uses level 3, the same as the level in sample(), since the key press code depends on it.
    EventSheet sheet(project, 3);
    // A new row is begun first and completed with the built condition; the result is then read
    // from row 1 of the level.
    sheet.beginNewRow();
    QVERIFY(sheet.finishNewRow(assembleCondition(*entry, sample())));
    QTEST(project.events[3][1].conditionText, "text");
    QTEST(project.events[3][1].conditionCode, "code");
    QStringList recorded;
    // Slots count from 1 and empty ones are skipped, so a condition without objects gives an empty
    // list.
    for (int i = 1; i <= 5; ++i)
        if (!project.events[3][1].conditionObjects[i].isEmpty())
            recorded << project.events[3][1].conditionObjects[i];
    QTEST(recorded, "objects");
    QFETCH(bool, extra);
    // One stored condition normally adds one event; those marked as extra add two.
    QCOMPARE(project.eventCount[3], extra ? 2 : 1);
}

// Despite its name this also guards the size of the catalogue and the uniqueness of its paths.
void ConditionCatalogueTest::disabledEntries()
{
    // The table rows above are every enabled entry; the rest are shown greyed.
    QStringList disabled;
    int enabled = 0;
    for (const ConditionEntry& e : conditionCatalogue()) {
        if (e.enabled)
            ++enabled;
        else
            disabled << QString::number(static_cast<int>(e.menu)) + ":" + e.menuPath.join(" > ");
    }
    // Equals the number of rows in everyEntry_data. A new enabled entry needs a row there and a
    // higher count here.
    QCOMPARE(enabled, 35);
    QCOMPARE(disabled, QStringList());
    // Each menu path is one entry.
    QSet<QString> seen;
    for (const ConditionEntry& e : conditionCatalogue()) {
        // The menu is part of the key because the same path may stand in two menus. findCondition
        // looks entries up by this pair, so it could not tell two entries with the same pair
        // apart.
        const QString key = QString::number(static_cast<int>(e.menu)) + ":" + e.menuPath.join(" > ");
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
    }
}

void ConditionCatalogueTest::specCases()
{
    ConditionParams p;
    // The second field counts as 1000 and the third as 10 per unit, so 0, 1 and 5 give 1*1000 +
    // 5*10 = 1050. The text keeps the three fields as typed.
    TimerSetup t = timerSetup("0", "1", "5");
    p.partText = t.partText;
    p.timerValue = t.timerValue;
    BuiltCondition b = assembleCondition(*findCondition(ConditionMenu::Timer, {"Каждую..."}), p);
    QCOMPARE(b.text, QStringLiteral("каждые 0/1/5"));
    QCOMPARE(b.code, QStringLiteral("(obtime-(obtime/1050)*1050==0)"));

    // Only the timer value is taken over this time, 2*1000 = 2000. The part text still belongs to
    // the first setup, so just the code is compared.
    t = timerSetup("0", "2", "0");
    p.timerValue = t.timerValue;
    b = assembleCondition(*findCondition(ConditionMenu::Timer, {"Таймер равен значению..."}), p);
    QCOMPARE(b.code, QStringLiteral("((obtime>=2000)&(obtime<2000+10))"));

    // Key 53 on level 3: the level class of game level 2 holds etap2data.
    p.level = 3;
    // Token and code are separate parameters for the same key: the press below uses 53 and the
    // double press uses 5.
    p.keyToken = "5";
    p.keyCode = "53";
    b = assembleCondition(*findCondition(ConditionMenu::Control, {"Нажатие на клавишу..."}), p);
    QCOMPARE(b.code, QStringLiteral("(etap2data.keyCode1==53)"));
    QCOMPARE(b.text, QStringLiteral("нажатие клавиши 5"));
    b = assembleCondition(*findCondition(ConditionMenu::Control, {"Двойное нажатие на клавишу..."}), p);
    QCOMPARE(b.code, QStringLiteral("(dbkey==5)"));
    // A digit token passes into the code unchanged, but "*" has to be replaced by the name star.
    // The key code is left at 53, which has no effect on the double press.
    p.keyToken = "*";
    b = assembleCondition(*findCondition(ConditionMenu::Control, {"Двойное нажатие на клавишу..."}), p);
    QCOMPARE(b.code, QStringLiteral("(dbkey==star)"));
    QCOMPARE(b.text, QStringLiteral("дв. нажатие клавиши *"));

    // The detection example.
    p.n = 1;
    p.m = 2;
    p.minRadius = 10;
    p.maxRadius = 50;
    // The text is built from these arguments, while the code is built from minRadius and
    // maxRadius, so both pairs have to be given the same numbers.
    p.partText = detectionPartText(10, 50);
    b = assembleCondition(*findCondition(ConditionMenu::Object, {"обнаружение объекта"}), p);
    QCOMPARE(b.text, QStringLiteral("обнаружение от 10 до 50"));
    QCOMPARE(b.code,
             QStringLiteral("((obj[gr_obj[1][kr1]].getX()-obj[gr_obj[2][kr2]].getX()<50)&(obj[gr_obj[1][kr1]].getX()-"
                            "obj[gr_obj[2][kr2]].getX()>-50)&(obj[gr_obj[1][kr1]].getY()-obj[gr_obj[2][kr2]].getY()<"
                            "50)&(obj[gr_obj[1][kr1]].getY()-obj[gr_obj[2][kr2]].getY()>-50)&((obj[gr_obj[1][kr1]]."
                            "getX()-obj[gr_obj[2][kr2]].getX()>10)|(obj[gr_obj[1][kr1]].getX()-obj[gr_obj[2][kr2]]."
                            "getX()<-10)|(obj[gr_obj[1][kr1]].getY()-obj[gr_obj[2][kr2]].getY()>10)|(obj[gr_obj[1][k"
                            "r1]].getY()-obj[gr_obj[2][kr2]].getY()<-10)))&(objtip[gr_obj[1][kr1]]!=5)"));
}

// With n equal to m the text still names the object twice, but the number is recorded just once:
// slot 1 holds 2 and slot 2 stays empty.
void ConditionCatalogueTest::collisionWithItselfRecordsOnce()
{
    Project project;
    EventSheet sheet(project);
    sheet.beginNewRow();
    ConditionParams p;
    p.n = 2;
    p.m = 2;
    const BuiltCondition built =
        assembleCondition(*findCondition(ConditionMenu::Object, {"столкновение", "с активным объектом"}), p);
    QVERIFY(sheet.finishNewRow(built));
    QCOMPARE(project.events[1][1].conditionText, QStringLiteral("столкновение 2 с 2"));
    QCOMPARE(project.events[1][1].conditionObjects[1], QStringLiteral("2"));
    QCOMPARE(project.events[1][1].conditionObjects[2], QString());
}

QTEST_APPLESS_MAIN(ConditionCatalogueTest)
#include "condition_catalogue.moc"
