// The token lists: reading, problems reported by name, and the shipped lists
// holding only what the value translation knows.
#include "events/token_lists.h"
#include "events/value_translation.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

class TokenListsTest : public QObject {
    Q_OBJECT
private slots:
    void readsTokensAndExplanations();
    void problemsAreNamedAndTheRestOpens();
    void shippedListsTranslate();
};

namespace {
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
} // namespace

void TokenListsTest::readsTokensAndExplanations()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("values.txt");
    // Windows-1251 with CR LF, a blank line, a token without explanation and blanks to drop.
    writeRaw(path, encodeWindows1251(QStringLiteral("жизни\tжизни игрока\r\n\r\n  скорость  \r\nХ[объект1] \t  координата X \r\n")));
    const TokenList list = readTokenList(path, QStringLiteral("Значения"));
    QCOMPARE(list.fileName, QStringLiteral("values.txt"));
    QCOMPARE(list.title, QStringLiteral("Значения"));
    QCOMPARE(list.tokens.size(), 3);
    QCOMPARE(list.tokens[0].token, QStringLiteral("жизни"));
    QCOMPARE(list.tokens[0].explanation, QStringLiteral("жизни игрока"));
    QCOMPARE(list.tokens[1].token, QStringLiteral("скорость"));
    QVERIFY(list.tokens[1].explanation.isEmpty());
    QCOMPARE(list.tokens[2].token, QStringLiteral("Х[объект1]"));
    QCOMPARE(list.tokens[2].explanation, QStringLiteral("координата X"));
}

void TokenListsTest::problemsAreNamedAndTheRestOpens()
{
    QTemporaryDir dir;
    // values.txt is there; objects.txt is a folder (unreadable); operators.txt
    // and user.txt are missing; mine.txt is the user's own further list.
    writeRaw(dir.filePath("values.txt"), encodeWindows1251(QStringLiteral("жизни\r\n")));
    QVERIFY(QDir(dir.path()).mkdir("objects.txt"));
    writeRaw(dir.filePath("mine.txt"), encodeWindows1251(QStringLiteral("250\tочков за уровень\r\n")));

    const TokenLists lists = readTokenLists(dir.path());
    QStringList titles;
    for (const TokenList& list : lists.lists)
        titles << list.title;
    QCOMPARE(titles, (QStringList{"Значения", "mine"}));
    QCOMPARE(lists.lists[1].tokens[0].token, QStringLiteral("250"));

    QCOMPARE(lists.problems.size(), 3);
    QVERIFY2(lists.problems[0].contains("«objects.txt» не прочитан"), qPrintable(lists.problems[0]));
    QVERIFY2(lists.problems[1].contains("Нет списка «operators.txt»"), qPrintable(lists.problems[1]));
    QVERIFY2(lists.problems[2].contains("Нет списка «user.txt»"), qPrintable(lists.problems[2]));
}

// The shipped lists are written by hand; each token must translate (a sign
// between operands), and no two value words may mean the same Java, or a list has drifted from
// the translation's tables.
void TokenListsTest::shippedListsTranslate()
{
    const QString folder = QDir(qEnvironmentVariable("KARVENTO_TEST_SOURCE_DIR")).filePath("lists");
    const TokenLists lists = readTokenLists(folder);
    QVERIFY2(lists.problems.isEmpty(), qPrintable(lists.problems.join('\n')));
    QCOMPARE(lists.lists.size(), shippedTokenLists().size());
    QSet<QString> javaSeen;
    for (const TokenList& list : lists.lists) {
        QVERIFY2(!list.tokens.isEmpty(), qPrintable(list.fileName));
        for (const ListToken& entry : list.tokens) {
            QVERIFY2(!entry.explanation.isEmpty(), qPrintable(list.fileName + ": " + entry.token));
            // A sign is a value only between operands: it is tried in the
            // smallest expression that holds it.
            const QString& t = entry.token;
            const bool sign = t.size() == 1 && QStringLiteral("+-*/()").contains(t);
            const QString expression = !sign ? t
                : (t == QLatin1String("(") || t == QLatin1String(")")) ? QStringLiteral("(1)")
                                                                        : QStringLiteral("1 ") + t + QStringLiteral(" 1");
            QString java;
            try {
                java = translateValue(expression);
            } catch (const KarventoError& e) {
                QFAIL(qPrintable(list.fileName + ": " + e.message()));
            }
            if (sign)
                continue;
            QVERIFY2(!javaSeen.contains(java), qPrintable(list.fileName + ": " + entry.token + " repeats " + java));
            javaSeen.insert(java);
        }
    }
    // Every word the refusal message offers the user is in a list.
    QString offered;
    try {
        translateValue(QStringLiteral("?"));
    } catch (const KarventoError& e) {
        offered = e.message();
    }
    QVERIFY2(offered.contains(QStringLiteral("слова ")), qPrintable(offered));
    const QString words = offered.mid(offered.indexOf(QStringLiteral("слова ")) + 6);
    QStringList all;
    for (const TokenList& list : lists.lists)
        for (const ListToken& entry : list.tokens)
            all << entry.token;
    for (QString word : words.split(QStringLiteral(", "))) {
        word = word.trimmed();
        if (word.endsWith(QLatin1Char('.')))
            word.chop(1);
        QVERIFY2(all.contains(word), qPrintable("not in a shipped list: " + word));
    }
}

QTEST_GUILESS_MAIN(TokenListsTest)
#include "token_lists.moc"
