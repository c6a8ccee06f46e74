// Random picture names and placements through the data-class writer: the
// class must read, as the Java compiler reads it (Unicode escapes first, then
// the tokens), as exactly the string literals the level names, in order. A
// name that ended its literal, or smuggled a quote in through "\u0022", shows
// here as a lexical error or as literals that differ.
#include "codegen/java_text.h"
#include "codegen/level_data_class.h"
#include "codegen/level_placements.h"
#include "files/line_file.h"
#include "model/project.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace karvento;

namespace {

// Prints the reason and the whole offending text, then aborts, which libFuzzer records as a crash
// and keeps the input for. Since it never returns, callers read on after a check without an else
// branch.
[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "%s\n%s\n", what, text.toUtf8().constData());
    std::abort();
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Java's first step: \uXXXX (any number of 'u') becomes its character, where
// the backslash is preceded by an even number of backslashes.
QString translateUnicodeEscapes(const QString& in)
{
    QString out;
    int backslashes = 0; // contiguous raw backslashes just before i
    for (qsizetype i = 0; i < in.size();) {
        const QChar c = in.at(i);
        if (c == u'\\' && backslashes % 2 == 0 && i + 1 < in.size() && in.at(i + 1) == u'u') {
            qsizetype j = i + 1;
            while (j < in.size() && in.at(j) == u'u')
                ++j;
            // j stands just past the last 'u', so exactly four characters must remain from there.
            if (j + 4 > in.size())
                fail("a Unicode escape without its four digits", in);
            char16_t value = 0;
            for (qsizetype k = j; k < j + 4; ++k) {
                if (!isHex(in.at(k)))
                    fail("a Unicode escape with a bad digit", in);
                // Four hex digits reach at most 0xFFFF, so the value cannot overflow char16_t. For
                // 0022 it runs 0, 0, 2, 34, which is the double quote.
                value = static_cast<char16_t>(value * 16 + QString(in.at(k)).toUShort(nullptr, 16));
            }
            out.append(QChar(value));
            i = j + 4;
            // Only raw backslashes count towards the parity, so one produced by an escape starts
            // the count afresh.
            backslashes = 0;
            continue;
        }
        backslashes = c == u'\\' ? backslashes + 1 : 0;
        out.append(c);
        ++i;
    }
    return out;
}

// The string literals of text, in order; anything that is no valid Java
// token stream around them aborts.
QStringList stringLiterals(const QString& text)
{
    // Expects text whose Unicode escapes are already translated. A line break or quote that came
    // from an escape therefore acts here as a real one, just as it does for the compiler.
    QStringList literals;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        // Comments are skipped whole, so a quote inside one opens no literal. The line end itself
        // is left for the next turn of the loop.
        if (c == u'/' && i + 1 < n && text.at(i + 1) == u'/') {
            while (i < n && text.at(i) != u'\n' && text.at(i) != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                fail("an unclosed comment", text);
            i = end + 2;
        } else if (c == u'"' || c == u'\'') {
            // Character literals take the same path as strings; otherwise the quote in '"' would
            // open a string that is not there. Their value is dropped at the end.
            QString value;
            ++i;
            for (;;) {
                if (i >= n || text.at(i) == u'\r' || text.at(i) == u'\n')
                    fail("a literal that does not end on its line", text);
                const QChar d = text.at(i++);
                // Only the kind of quote that opened the literal closes it; the other kind is
                // ordinary content.
                if (d == c)
                    break;
                if (d != u'\\') {
                    value.append(d);
                    continue;
                }
                if (i >= n)
                    fail("a backslash at the end", text);
                const QChar e = text.at(i++);
                switch (e.unicode()) {
                case u'b': value.append(QChar(8)); break;
                case u't': value.append(QChar(9)); break;
                case u'n': value.append(QChar(10)); break;
                case u'f': value.append(QChar(12)); break;
                case u'r': value.append(QChar(13)); break;
                case u'"': case u'\'': case u'\\': value.append(e); break;
                default: {
                    if (e < u'0' || e > u'7')
                        fail("an escape Java does not know", text);
                    int v = e.unicode() - u'0';
                    // An octal escape may not pass 255, so three digits are taken only after a
                    // first digit of 0 to 3. "\101" gives 65, while "\477" gives 39 (4 * 8 + 7)
                    // and leaves the last 7 as an ordinary character.
                    const int most = e <= u'3' ? 3 : 2;
                    for (int k = 1; k < most && i < n && text.at(i) >= u'0' && text.at(i) <= u'7'; ++k)
                        v = v * 8 + (text.at(i++).unicode() - u'0');
                    value.append(QChar(v));
                }
                }
            }
            if (c == u'"')
                literals.append(value);
        } else {
            ++i;
        }
    }
    return literals;
}

// A name: single bytes (where quotes, backslashes and control characters
// lie) or whole UTF-16 units, as the input says.
QString consumeName(FuzzedDataProvider& in)
{
    // Up to 24 units, fewer once the input runs out, since the provider would then only repeat its
    // fallback values. Units are drawn one by one, so lone surrogates can occur in a name.
    QString name;
    const int length = in.ConsumeIntegralInRange<int>(0, 24);
    for (int i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        if (in.ConsumeBool())
            name.append(QChar(char16_t(in.ConsumeIntegral<uint8_t>())));
        else
            name.append(QChar(in.ConsumeIntegral<uint16_t>()));
    }
    return name;
}

} // namespace

// Builds level 1 from the input, writes its data class and compares the literals read back with
// the names that went in. The remaining input then tests the string writer by itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    Project project;
    project.levelCount = 1;
    const int backgrounds = in.ConsumeIntegralInRange<int>(0, 3);
    for (int t = 1; t <= backgrounds; ++t) {
        BackgroundType& type = project.addBackgroundType(1);
        type.pictureName = consumeName(in);
        type.fileName = type.pictureName;
        type.tileWidth = 16;
        type.tileHeight = 16;
        type.columns = 1;
        type.rows = 1;
        type.cells(1, 1) = in.ConsumeIntegral<int>();
        type.typeIndex = t;
        // Background and active types draw their ids from the same counter of the level, and each
        // placement repeats the number and id of its type.
        type.objectId = ++project.objectCounter[1];
        type.loaded = true;
        PlacedBackground& placed = project.addBackgroundPlacement(1);
        placed.typeText = QString::number(t);
        placed.typeIndex = t;
        placed.objectId = type.objectId;
        placed.x = in.ConsumeIntegralInRange<int>(-100000, 100000);
        placed.y = in.ConsumeIntegralInRange<int>(-100000, 100000);
        placed.present = true;
    }
    const int actives = in.ConsumeIntegralInRange<int>(0, 4);
    for (int t = 1; t <= actives; ++t) {
        ActiveType& type = project.addActiveType(1);
        type.pictureName = consumeName(in);
        type.fileName = type.pictureName;
        type.frameWidth = 8;
        type.frameHeight = 8;
        type.frameCount = 1;
        type.typeIndex = t;
        type.objectId = ++project.objectCounter[1];
        // One or two placements of a type let the same picture name come up more than once in the
        // level.
        for (int copies = in.ConsumeIntegralInRange<int>(1, 2); copies > 0; --copies) {
            PlacedActive& placed = project.addActivePlacement(1);
            placed.typeText = QString::number(t);
            placed.typeIndex = t;
            placed.objectId = type.objectId;
            placed.x = in.ConsumeIntegralInRange<int>(-100000, 100000);
            placed.y = in.ConsumeIntegralInRange<int>(-100000, 100000);
            placed.present = true;
        }
    }

    // The same placements feed the writer and the expected list, so whatever levelPlacements
    // selects, the names must appear in its order.
    const LevelPlacements placements = levelPlacements(project, 1);
    const QByteArray dataClass = levelDataClass(project, 1, placements);
    const QString text = translateUnicodeEscapes(decodeWindows1251(dataClass));
    QStringList expected;
    for (const GamePlacement& p : placements.background)
        expected.append(QLatin1Char('/') + gamePictureName(project.backgroundTypes[1][p.type].pictureName));
    for (const GamePlacement& p : placements.active)
        expected.append(QLatin1Char('/') + gamePictureName(project.activeTypes[1][p.type].pictureName));
    // The lives picture is expected last whatever the level holds, so even a level without
    // placements has one literal to compare.
    expected.append(QLatin1Char('/') + livesPictureName);
    // Comparing whole lists also catches a literal that is missing, extra or out of order.
    if (stringLiterals(text) != expected)
        fail("the literals differ from the names", text);

    // The writer alone, on the whole input as one text.
    const QString whole = consumeName(in) + QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The literal stands between other tokens, so one that ends too early or too late disturbs
    // what follows. The result must be exactly one string equal to the text, even when that text
    // is empty.
    QByteArray single = "x=";
    appendJavaString(single, whole);
    single.append(';');
    if (stringLiterals(translateUnicodeEscapes(decodeWindows1251(single))) != QStringList{whole})
        fail("the writer's literal does not read back", whole);
    return 0;
}
