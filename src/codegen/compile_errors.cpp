#include "codegen/compile_errors.h"

#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "codegen/template_versions.h"
#include "model/errors.h"
#include "files/line_file.h"
#include "files/project_folder.h"

#include <QFile>
#include <QRegularExpression>

namespace karvento {

namespace {

QByteArray readOrEmpty(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line (1-based) of a file, decoded, without its blanks around it.
QString lineOf(const QByteArray& bytes, int line)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (line < 1 || line > lines.size())
        return QString();
    return decodeWindows1251(lines.at(line - 1).trimmed());
}

QString levelPlace(const Project& project, const ProgramFolder& folder, int level, int line, int* eventRow)
{
    const QByteArray levelTemplate = readOrEmpty(folder.draftFile(QStringLiteral("Etap0.java")));
    const std::vector<int> templateLines = templateLineNumbers(levelTemplate);
    if (line <= static_cast<int>(templateLines.size())) {
        return QStringLiteral("уровень %1: шаблон уровня «%2», строка %3")
            .arg(level)
            .arg(folder.draftFile(QStringLiteral("Etap0.java")))
            .arg(templateLines[static_cast<size_t>(line - 1)]);
    }
    std::vector<EventCodePlace> places;
    levelEventCode(project, level, QByteArray(), &places);
    const int at = line - static_cast<int>(templateLines.size()) - 1;
    if (at >= 0 && at < static_cast<int>(places.size()) && places[static_cast<size_t>(at)].row > 0) {
        const EventCodePlace& p = places[static_cast<size_t>(at)];
        *eventRow = p.row;
        const EventRow& row = project.events[level][p.row];
        return QStringLiteral("уровень %1, событие %2 («%3»), действие %4 («%5»): измените или удалите это действие "
                              "или условие")
            .arg(level)
            .arg(p.row)
            .arg(briefQuote(row.conditionText))
            .arg(p.column)
            .arg(briefQuote(row.actionText[p.column]));
    }
    return QStringLiteral("уровень %1: код событий уровня").arg(level);
}

} // namespace

std::vector<CompileProblem> compileProblems(const Project& project, const ProgramFolder& folder,
                                            const QString& compilerText)
{
    // The message formats of the compilers, each capturing the class, the line
    // and the message: javac's for the preview, and the phone build's (ecj's
    // reports as phone_build words them).
    static const QRegularExpression formats[] = {
        QRegularExpression(QStringLiteral("([A-Za-z0-9_]+)\\.java:(\\d+): (.*)$")),
        QRegularExpression(QStringLiteral("Файл «(?:.*/)?([A-Za-z0-9_]+)\\.java», строка (\\d+): (.*)$")),
    };
    static const QRegularExpression levelClass(QStringLiteral("^Etap(\\d+)$"));
    static const QRegularExpression dataClass(QStringLiteral("^Etap(\\d+)data$"));
    const QString src = ProjectFolder(project.projectDir).src();
    std::vector<CompileProblem> problems;
    for (const QString& text : compilerText.split(QLatin1Char('\n'))) {
        QRegularExpressionMatch m;
        for (const QRegularExpression& format : formats) {
            m = format.match(text);
            if (m.hasMatch())
                break;
        }
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        const int line = m.captured(2).toInt();
        const QString message = m.captured(3).trimmed();
        QString place;
        int placeLevel = 0;
        int placeRow = 0;
        if (const QRegularExpressionMatch l = levelClass.match(name); l.hasMatch()) {
            const int level = l.captured(1).toInt() + 1;
            if (level >= 1 && level <= project.levelCount) {
                place = levelPlace(project, folder, level, line, &placeRow);
                placeLevel = level;
            }
        } else if (const QRegularExpressionMatch d = dataClass.match(name); d.hasMatch()) {
            const int level = d.captured(1).toInt() + 1;
            if (level >= 1 && level <= project.levelCount)
                placeLevel = level;
            place = QStringLiteral("уровень %1: данные уровня (файл %2.java)").arg(d.captured(1).toInt() + 1).arg(name);
        } else if (isKeptTemplate(name + QStringLiteral(".java"))) {
            const QString fileName = name + QStringLiteral(".java");
            const QString path = joinPath(src, fileName);
            const QByteArray copy = readOrEmpty(path);
            place = QStringLiteral("шаблон «%1», строка %2 («%3»)").arg(path).arg(line).arg(briefQuote(lineOf(copy, line)));
            if (classifyTemplateCopy(fileName, copy) == TemplateCopy::Edited) {
                const int version = templateVersion(copy);
                place += version < currentTemplateVersion(fileName)
                    ? QStringLiteral(": файл изменён и старше шаблона этой версии Karvento; перенесите свои изменения "
                                     "в новый шаблон (удалите файл, и конвертирование запишет новый)")
                    : QStringLiteral(": файл изменён");
            }
        }
        if (place.isEmpty())
            continue;
        place += QStringLiteral(" — ") + message;
        bool known = false;
        for (const CompileProblem& p : problems)
            known = known || p.text == place;
        if (!known)
            problems.push_back({placeLevel, placeRow, place});
    }
    return problems;
}

QStringList compileErrorPlaces(const Project& project, const ProgramFolder& folder, const QString& compilerText)
{
    QStringList places;
    for (const CompileProblem& problem : compileProblems(project, folder, compilerText))
        places << problem.text;
    return places;
}

QString explainCompileFailure(const Project& project, const ProgramFolder& folder, const QString& message)
{
    QStringList places;
    try {
        places = compileErrorPlaces(project, folder, message);
    } catch (const KarventoError&) {
        // The places only help; the compiler's message still says everything.
    }
    if (places.isEmpty())
        return message;
    return QStringLiteral("Игра не скомпилировалась. Ошибки найдены здесь:\n") + places.join(QLatin1Char('\n'))
        + QStringLiteral("\n\n") + message;
}

} // namespace karvento
