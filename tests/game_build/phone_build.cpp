// The phone build's own rules: a chosen icon joins res without replacing a
// picture of the game, and ecj's report becomes a Russian message by file and line.
#include "model/errors.h"
#include "game_build/phone_build.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace karvento;

// The tests work in a temporary folder or on a fixed text, so neither ecj nor a phone toolchain is
// needed.
class PhoneBuildTest : public QObject {
    Q_OBJECT
private slots:
    void chosenIconJoinsRes()
    {
        QTemporaryDir dir;
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(dir.filePath("значок.png"), "PNG"));
        // The project folder is not created here, so importGameIcon has to make it together with
        // its res folder.
        const QString project = dir.filePath("игра");
        // What comes back is the bare file name, not a path; the copy is then looked up under res
        // by that name.
        QCOMPARE(importGameIcon(project, dir.filePath("значок.png")), QStringLiteral("значок.png"));
        QCOMPARE(QImage(QDir(project).filePath("res/значок.png")).pixel(3, 3), icon.pixel(3, 3));

        // Not a PNG, and a name taken by another picture of the game: refused, nothing replaced.
        QFile text(dir.filePath("note.png"));
        // The name ends in .png on purpose: the refusal has to come from the content, not from the
        // extension.
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closing writes the buffered text to disk before importGameIcon reads it.
        text.close();
        QVERIFY_THROWS_EXCEPTION(KarventoError, importGameIcon(project, text.fileName()));
        // Another size as well as another colour, so that the size alone tells at the end which
        // picture is in res.
        QImage other(8, 8, QImage::Format_ARGB32);
        other.fill(Qt::blue);
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        QVERIFY(other.save(dir.filePath("elsewhere/значок.png"), "PNG"));
        // The same file name from another folder: the clash is over the name in res, wherever the
        // source lies.
        QVERIFY_THROWS_EXCEPTION(KarventoError, importGameIcon(project, dir.filePath("elsewhere/значок.png")));
        QCOMPARE(QImage(QDir(project).filePath("res/значок.png")).size(), QSize(16, 16));
    }

    void compileErrorsByFileAndLine()
    {
        // Each entry has a heading with path and line, the source line, a line of carets and the
        // message. The first two share file, line and message and differ only in where the carets
        // stand.
        const QString output = QStringLiteral(
            "----------\n"
            "1. ERROR in /home/u/игра/src/qorn.java (at line 12)\n"
            "\tStringBuilder greeting = new StringBuilder(\"game\");\n"
            "\t^^^^^^^^^^^^^\n"
            "StringBuilder cannot be resolved to a type\n"
            "----------\n"
            "2. ERROR in /home/u/игра/src/qorn.java (at line 12)\n"
            "\tStringBuilder greeting = new StringBuilder(\"game\");\n"
            "\t                             ^^^^^^^^^^^^^\n"
            "StringBuilder cannot be resolved to a type\n"
            "----------\n"
            "3. ERROR in /home/u/игра/src/Etap0.java (at line 40)\n"
            "\tString s = String.format(\"%d\", n);\n"
            "\t                  ^^^^^^\n"
            "The method format(String, int) is undefined for the type String\n"
            "----------\n"
            "4. ERROR in /home/u/игра/src/Etap1.java (at line 7)\n"
            "\tx\n"
            "\t^\n"
            "x cannot be resolved\n"
            "----------\n"
            "4 problems (4 errors)\n");
        const QString message = phoneCompileErrorMessage(output);
        QVERIFY2(message.contains(QStringLiteral("ошибок: 4")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Файл «qorn.java», строка 12: StringBuilder cannot be resolved to a type\n"
                                                 "    StringBuilder greeting")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Файл «Etap0.java», строка 40: The method format")), qPrintable(message));
        // Every error reaches the list, not only the first few.
        QVERIFY2(message.contains(QStringLiteral("Файл «Etap1.java», строка 7: x cannot be resolved")), qPrintable(message));
        // Output of another shape is passed on rather than lost.
        QVERIFY(phoneCompileErrorMessage(QStringLiteral("ecj: out of memory")).contains(QStringLiteral("ecj: out of memory")));
    }
};

// QImage, unlike QPixmap, needs no application object, so none is made.
QTEST_APPLESS_MAIN(PhoneBuildTest)
#include "phone_build.moc"
