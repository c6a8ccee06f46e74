/*
 * Builds the Java source of one level's class in two halves: the template, stripped of indentation
 * and blank lines and renamed for the level, then the statements made from the level's event
 * sheet. The second half begins inside a method the template leaves open and closes both that
 * method and the class, so it has to come last. Each half can also be traced back, to template
 * line numbers or to sheet rows and columns. Levels, rows and columns count from 1, the class
 * names from 0.
 */
#include "codegen/level_class.h"

#include "codegen/java_text.h"
#include "codegen/sound_resources.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QRegularExpression>

#include <algorithm>

namespace karvento {

QString levelClassName(int level)
{
    return QStringLiteral("Etap%1").arg(level - 1);
}

QByteArray levelClassFromTemplate(const QByteArray& templateBytes, int k)
{
    const QByteArray lowerName = "etap" + QByteArray::number(k);
    const QByteArray upperName = "Etap" + QByteArray::number(k);
    QByteArray out;
    out.reserve(templateBytes.size() + templateBytes.size() / 8);
    const char* data = templateBytes.constData();
    const qsizetype size = templateBytes.size();
    qsizetype i = 0;
    for (;;) {
        // Line ends are skipped like indentation, so blank lines leave no output. The cast
        // matters: Windows-1251 letters are bytes above 127, which a signed char holds as negative
        // values, and they would be dropped as blanks.
        while (i < size && static_cast<unsigned char>(data[i]) <= 32)
            ++i;
        if (i >= size)
            break;
        qsizetype end = i;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        QByteArray line(data + i, end - i);
        // The template is written for level 0, so only later levels need renaming. With k = 3,
        // etap0data becomes etap3data.
        if (k != 0) {
            line.replace("etap0", lowerName);
            line.replace("Etap0", upperName);
        }
        out.append(line);
        endLine(out);
        i = end;
    }
    return out;
}

// Has to skip and stop just as levelClassFromTemplate does, or the numbers drift from its lines.
// CR LF counts once, at the LF, and a lone CR counts too: "a", an empty line and "b" give 1, 3.
std::vector<int> templateLineNumbers(const QByteArray& templateBytes)
{
    // The same walk as levelClassFromTemplate, counting line ends on the way.
    std::vector<int> numbers;
    const char* data = templateBytes.constData();
    const qsizetype size = templateBytes.size();
    int line = 1;
    qsizetype i = 0;
    for (;;) {
        while (i < size && static_cast<unsigned char>(data[i]) <= 32) {
            if (data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n')))
                ++line;
            ++i;
        }
        if (i >= size)
            break;
        numbers.push_back(line);
        while (i < size && data[i] != '\r' && data[i] != '\n')
            ++i;
    }
    return numbers;
}

namespace {

// «Каждую…» as the sheet stores it holds at the level's first step too, when
// the clock reads 0; the game fires it first when the period has passed.
QString conditionInGame(const QString& code)
{
    // The \1 demands the same number twice and the anchors the whole code, so a longer condition
    // passes unchanged. With a period of 5, (obtime-(obtime/5)*5==0) holds at 0, 5, 10; the added
    // test removes the 0.
    static const QRegularExpression periodic(QStringLiteral("\\A\\(obtime-\\(obtime/([0-9]+)\\)\\*\\1==0\\)\\z"));
    if (periodic.match(code).hasMatch())
        return QStringLiteral("((obtime>0)&") + code + QLatin1Char(')');
    return code;
}

// Whether a row of the level's sheet decides what happens when the lives run
// out: then the game leaves it to that row instead of ending the play itself.
bool levelHandlesNoLives(const Project& project, int level)
{
    // Not anchored, so a test of life inside a longer condition counts as well.
    static const QRegularExpression noLives(QStringLiteral("\\(life(?:==0|<=0|<1)\\)"));
    const int rows = std::min(project.rowCount[level], capacity::eventRowsStored);
    for (int r = 1; r <= rows; ++r) {
        const EventRow& row = project.events[level][r];
        if (row.kind == QLatin1String("event") && noLives.match(row.conditionCode).hasMatch())
            return true;
    }
    return false;
}

// Adds one brace to closing for the one it opens in line, which keeps the statement balanced
// however many loops there are.
void openLoop(QString& line, QString& closing, const QString& n)
{
    line += QStringLiteral("for(int kr") + n + QStringLiteral("=0;kr") + n + QStringLiteral("<=kol_obj[") + n
        + QStringLiteral("]-1;kr") + n + QStringLiteral("++){");
    closing += QLatin1Char('}');
}

} // namespace

// Loops nest in the order the objects are met, the condition's outermost, so with objects 1 and 2
// the condition is tested for each pair of indices.
QString eventLine(const EventRow& row, int column)
{
    QString line;
    QString closing;
    // A second loop over the same object would declare its kr variable twice,
    // which does not compile.
    QStringList looped;
    auto loopOver = [&](const QString& n) {
        if (n.isEmpty() || looped.contains(n))
            return;
        looped.append(n);
        openLoop(line, closing, n);
    };
    for (int slot = 1; slot <= capacity::objectSlots; ++slot)
        loopOver(row.conditionObjects[slot]);
    for (int slot = 1; slot <= capacity::objectSlots; ++slot)
        loopOver(row.actionObjects[column][slot]);
    line += QStringLiteral("if(") + conditionInGame(row.conditionCode) + QStringLiteral("){") + row.actionCode[column]
        + QStringLiteral("};") + closing;
    return line;
}

QByteArray levelEventCode(const Project& project, int level, const QByteArray& members,
                          std::vector<EventCodePlace>* places)
{
    // Each line written below needs its own call, or later entries point at the wrong rows.
    // Entries are added to what places already holds, so it must arrive empty.
    auto place = [places](int row, int column) {
        if (places)
            places->push_back({row, column});
    };
    QByteArray out;
    qsizetype partStart = 0;
    int parts = 0;
    // The level's sound players are made at its first step, not at a first play.
    if (const QString preload = soundPreloadLine(project, level); !preload.isEmpty()) {
        out.append(preload.toLatin1());
        endLine(out);
        place(0, 0);
    }
    const int rows = std::min(project.rowCount[level], capacity::eventRowsStored);
    for (int r = 1; r <= rows; ++r) {
        const EventRow& row = project.events[level][r];
        if (row.kind != QLatin1String("event"))
            continue;
        // "Каждую..." of no time, stored by an earlier Karvento: the game
        // would divide its time by zero at every step.
        if (row.conditionCode.contains(QLatin1String("(obtime/0)"))) {
            throw KarventoError(QStringLiteral("Уровень %1, событие %2: в условии «%3» время равно нулю, а игра делит "
                                               "на него. Задайте условие заново со временем больше нуля.")
                                    .arg(level)
                                    .arg(r)
                                    .arg(briefQuote(row.conditionText)));
        }
        for (int c = 1; c <= capacity::actionColumns; ++c) {
            if (row.actionText[c].isEmpty())
                continue;
            QByteArray line;
            try {
                line = encodeWindows1251(eventLine(row, c));
            } catch (const KarventoError& error) {
                throw KarventoError(QStringLiteral("Уровень %1, событие %2, действие %3: %4")
                                        .arg(level)
                                        .arg(r)
                                        .arg(c)
                                        .arg(error.message()));
            }
            // The second test keeps an empty part from being closed, so a line longer than the
            // limit still gets written, in a part of its own. With 16000 bytes in the part, a line
            // of 500 starts a new method, as 16500 is over 16384.
            if (out.size() - partStart + line.size() > eventMethodSourceBytes && out.size() > partStart) {
                ++parts;
                out.append("events" + QByteArray::number(parts) + "();}");
                endLine(out);
                out.append("void events" + QByteArray::number(parts) + "(){");
                endLine(out);
                place(0, 0);
                place(0, 0);
                partStart = out.size();
            }
            out.append(line);
            endLine(out);
            place(r, c);
        }
    }
    out.append('}');
    if (levelHandlesNoLives(project, level)) {
        endLine(out);
        // A bare block in a Java class body is an instance initialiser: it runs for each new
        // object, before the body of the constructor.
        out.append("{livesRule=false;}");
    }
    if (!members.isEmpty()) {
        endLine(out);
        out.append(members);
    }
    out.append('}');
    endLine(out);
    // Pads with {0, 0} for the closing lines and members, whose number is known only from the
    // finished text.
    if (places)
        places->resize(static_cast<size_t>(out.count('\n')));
    return out;
}

} // namespace karvento
