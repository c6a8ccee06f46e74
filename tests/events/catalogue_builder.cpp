// The catalogue machinery on a small catalogue of its own: entries as data,
// finding one by menu and path, building its texts and recorded objects.
#include "events/catalogue_builder.h"

#include <QtTest>

using namespace karvento;

namespace {

// Two menus are enough to show that the same path can lead to different entries.
enum class ToyMenu { Left, Right };
enum class ToyDialog { None, Ask };

// Inheriting the constructors lets the table below write its entries as plain brace lists.
struct ToyEntry : CatalogueEntry<ToyMenu, ToyDialog> {
    using CatalogueEntry::CatalogueEntry;
};

// The tests rely on the positions in this table: findsByMenuAndPath compares with the addresses of
// its elements, and builds_data names entries by index. Insert new entries at the end or adjust
// both.
const std::vector<ToyEntry>& toyCatalogue()
{
    using E = ToyEntry;
    using R = RecordedObjects;
    const Piece A = val(Slot::FirstObject), B = val(Slot::SecondObject), V = val(Slot::V);
    // Being static, the table is built on the first call and keeps its addresses afterwards, which
    // the pointer comparisons need.
    static const std::vector<ToyEntry> table = {
        {ToyMenu::Left, {"plain"}, ToyDialog::None, pieces("plain"), pieces("(plain)")},
        {ToyMenu::Left, {"sub", "value"}, ToyDialog::Ask, pieces("value = ", V), pieces("{x=", V, ";}")},
        {ToyMenu::Left, {"sub", "one"}, ToyDialog::None, pieces("one ", A), pieces("(", instanceOf(Slot::FirstObject), ")"),
         R::First},
        {ToyMenu::Right, {"sub", "one"}, ToyDialog::Ask, pieces(A, " and ", B), pieces("(", A, "|", B, ")"),
         R::FirstAndSecond},
        greyed<E>(ToyMenu::Right, {"greyed"}),
        inert<E>(ToyMenu::Right, {"inert"}),
    };
    return table;
}

PieceValues values()
{
    // The three values differ, so a piece filled from the wrong slot changes the result.
    PieceValues v;
    v[Slot::FirstObject] = "2";
    v[Slot::SecondObject] = "5";
    v[Slot::V] = "7";
    return v;
}

} // namespace

class CatalogueBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void piecesJoinInOrder();
    void findsByMenuAndPath();
    void flags();
    void builds_data();
    void builds();
};

void CatalogueBuilderTest::piecesJoinInOrder()
{
    const Pieces inner = pieces("b", val(Slot::V));
    // Nested pieces are spliced in flat and the empty literal still counts: "a", "b", V, "c", W
    // and "" make six.
    const Pieces all = pieces("a", inner, lit("c"), val(Slot::W), "");
    QCOMPARE(all.size(), size_t(6));
    PieceValues v;
    v[Slot::V] = "[V]";
    v[Slot::W] = "[W]";
    QCOMPARE(assemble(all, v), QString("ab[V]c[W]"));
    QCOMPARE(assemble(pieces("ж ", val(Slot::V)), v), QString("ж [V]"));
    // An instance reference uses the object number twice, as the group index and in the kr name.
    QCOMPARE(assemble(instanceOf(Slot::FirstObject), values()), QString("[gr_obj[2][kr2]]"));
    QCOMPARE(assemble(instanceOf(Slot::SecondObject), values()), QString("[gr_obj[5][kr5]]"));
}

void CatalogueBuilderTest::findsByMenuAndPath()
{
    const auto& table = toyCatalogue();
    // Compares pointers, so the entry found must be the table's own element and not an equal copy.
    QCOMPARE(findEntry(table, ToyMenu::Left, {"plain"}), &table[0]);
    QCOMPARE(findEntry(table, ToyMenu::Left, {"sub", "one"}), &table[2]);
    // The same path in another menu is another entry.
    QCOMPARE(findEntry(table, ToyMenu::Right, {"sub", "one"}), &table[3]);
    QCOMPARE(findEntry(table, ToyMenu::Right, {"plain"}), nullptr);
    // A path matches as a whole: neither its beginning nor its last step alone finds an entry.
    QCOMPARE(findEntry(table, ToyMenu::Left, {"sub"}), nullptr);
    QCOMPARE(findEntry(table, ToyMenu::Left, {"one"}), nullptr);
}

void CatalogueBuilderTest::flags()
{
    const auto& table = toyCatalogue();
    QVERIFY(table[0].enabled && table[0].handled);
    const ToyEntry* g = findEntry(table, ToyMenu::Right, {"greyed"});
    // A greyed entry is neither enabled nor handled and has no pieces, while an inert one below is
    // enabled but has no handler.
    QVERIFY(g && !g->enabled && !g->handled);
    QVERIFY(g->dialog == ToyDialog::None);
    QVERIFY(g->text.empty() && g->code.empty());
    const ToyEntry* i = findEntry(table, ToyMenu::Right, {"inert"});
    QVERIFY(i && i->enabled && !i->handled);
}

void CatalogueBuilderTest::builds_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("objects");
    QTest::newRow("no values") << 0 << "plain" << "(plain)" << QStringList();
    QTest::newRow("value") << 1 << "value = 7" << "{x=7;}" << QStringList();
    QTest::newRow("first object") << 2 << "one 2" << "([gr_obj[2][kr2]])" << QStringList{"2"};
    QTest::newRow("both objects") << 3 << "2 and 5" << "(2|5)" << QStringList{"2", "5"};
    // An entry without pieces builds to empty texts and an empty object list.
    QTest::newRow("greyed") << 4 << "" << "" << QStringList();
}

void CatalogueBuilderTest::builds()
{
    QFETCH(int, index);
    // The index column is an int, hence the cast for the vector.
    const BuiltEntry built = buildEntry(toyCatalogue()[static_cast<size_t>(index)], values());
    QTEST(built.text, "text");
    QTEST(built.code, "code");
    QTEST(built.objects, "objects");
}

QTEST_APPLESS_MAIN(CatalogueBuilderTest)
#include "catalogue_builder.moc"
