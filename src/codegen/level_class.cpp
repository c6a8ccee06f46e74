#include "codegen/level_class.h"

#include "codegen/java_text.h"
#include "model/errors.h"
#include "model/line_file.h"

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
        while (i < size && static_cast<unsigned char>(data[i]) <= 32)
            ++i;
        if (i >= size)
            break;
        qsizetype end = i;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        QByteArray line(data + i, end - i);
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

namespace {

void openLoop(QString& line, QString& closing, const QString& n)
{
    line += QStringLiteral("for(int kr") + n + QStringLiteral("=0;kr") + n + QStringLiteral("<=kol_obj[") + n
        + QStringLiteral("]-1;kr") + n + QStringLiteral("++){");
    closing += QLatin1Char('}');
}

} // namespace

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
    line += QStringLiteral("if(") + row.conditionCode + QStringLiteral("){") + row.actionCode[column]
        + QStringLiteral("};") + closing;
    return line;
}

QByteArray levelEventCode(const Project& project, int level)
{
    QByteArray out;
    const int rows = std::min(project.rowCount[level], capacity::eventRowsStored);
    for (int r = 1; r <= rows; ++r) {
        const EventRow& row = project.events[level][r];
        if (row.kind != QLatin1String("event"))
            continue;
        for (int c = 1; c <= capacity::actionColumns; ++c) {
            if (row.actionText[c].isEmpty())
                continue;
            try {
                out.append(encodeWindows1251(eventLine(row, c)));
            } catch (const KarventoError& error) {
                throw KarventoError(QStringLiteral("Уровень %1, событие %2, действие %3: %4")
                                        .arg(level)
                                        .arg(r)
                                        .arg(c)
                                        .arg(error.message()));
            }
            endLine(out);
        }
    }
    out.append("}}");
    endLine(out);
    return out;
}

} // namespace karvento
