#include "codegen/compile_errors.h"

#include "codegen/compiler_messages.h"
#include "codegen/hud_layout_class.h"
#include "codegen/level_class.h"
#include "codegen/level_data_class.h"
#include "codegen/sound_resources.h"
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
    try {
        return readCheckedFile(path, maxLineFileBytes, QStringLiteral("файл"));
    } catch (const KarventoError&) {
        return QByteArray();
    }
}

// The line (1-based) of a file, decoded, without its blanks around it.
QString lineOf(const QByteArray& bytes, int line)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (line < 1 || line > lines.size())
        return QString();
    return decodeWindows1251(lines.at(line - 1).trimmed());
}

// Where a line of a level class is: a line of the level template (its file
// and line then in *problem), an event row's action (its row then in *problem)
// or the level's other generated code.
QString levelPlace(const Project& project, const ProgramFolder& folder, int level, int line, const RowQuoting& quoting,
                   CompileProblem* problem)
{
    const QString templatePath = folder.draftFile(QStringLiteral("Etap0.java"));
    const QByteArray levelTemplate = readOrEmpty(templatePath);
    const std::vector<int> templateLines = templateLineNumbers(levelTemplate);
    if (line <= static_cast<int>(templateLines.size())) {
        problem->templateFile = templatePath;
        problem->templateLine = templateLines[static_cast<size_t>(line - 1)];
        return QStringLiteral("уровень %1: шаблон уровня «%2», строка %3")
            .arg(level)
            .arg(templatePath)
            .arg(problem->templateLine);
    }
    std::vector<EventCodePlace> places;
    levelEventCode(project, level, QByteArray(), &places);
    const int at = line - static_cast<int>(templateLines.size()) - 1;
    if (at >= 0 && at < static_cast<int>(places.size()) && places[static_cast<size_t>(at)].row > 0) {
        const EventCodePlace& p = places[static_cast<size_t>(at)];
        problem->row = p.row;
        const EventRow& row = project.events[level][p.row];
        return QStringLiteral("уровень %1, событие %2 («%3»), действие %4 («%5»): измените или удалите это действие "
                              "или условие")
            .arg(level)
            .arg(p.row)
            .arg(briefQuote(quoting.condition ? quoting.condition(level, row) : row.conditionText))
            .arg(p.column)
            .arg(briefQuote(quoting.action ? quoting.action(level, row, p.column) : row.actionText[p.column]));
    }
    return QStringLiteral("уровень %1: код событий уровня").arg(level);
}

// A template's line quoted with its place; the file is the one the compiled
// copy came from, so that opening it shows the very line.
QString templatePlace(const QString& kind, const QString& path, int line, CompileProblem* problem)
{
    problem->templateFile = path;
    problem->templateLine = line;
    return QStringLiteral("%1 «%2», строка %3 («%4»)").arg(kind, path).arg(line).arg(briefQuote(lineOf(readOrEmpty(path), line)));
}

} // namespace

std::vector<CompileProblem> compileProblems(const Project& project, const ProgramFolder& folder,
                                            const QString& compilerText, const RowQuoting& quoting)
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
    // javac names what it did not find on a line of its own below the message.
    static const QRegularExpression symbolLine(QStringLiteral("^\\s*symbol:\\s+\\S"));
    // An ecj report whose source spans lines leaves the rest of the source and
    // its carets in front of the words.
    static const QRegularExpression caretsBefore(QStringLiteral("^.*\\^+\\s+"));
    const QString src = ProjectFolder(project.projectDir).src();
    const QStringList lines = compilerText.split(QLatin1Char('\n'));
    const auto matchAny = [](const QString& text, bool* phone) {
        QRegularExpressionMatch m;
        for (const QRegularExpression& format : formats) {
            m = format.match(text);
            if (m.hasMatch()) {
                *phone = &format != &formats[0];
                break;
            }
        }
        return m;
    };
    std::vector<CompileProblem> problems;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool phone = false;
        const QRegularExpressionMatch m = matchAny(lines.at(i), &phone);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        const int line = m.captured(2).toInt();
        // No compiler counts from 0; a number past int is no line either.
        if (line < 1)
            continue;
        const QString message = m.captured(3).trimmed();
        CompileProblem problem;
        QString place;
        if (const QRegularExpressionMatch l = levelClass.match(name); l.hasMatch()) {
            const int level = l.captured(1).toInt() + 1;
            if (level >= 1 && level <= project.levelCount) {
                place = levelPlace(project, folder, level, line, quoting, &problem);
                problem.level = level;
            }
        } else if (const QRegularExpressionMatch d = dataClass.match(name); d.hasMatch()) {
            const int level = d.captured(1).toInt() + 1;
            if (level >= 1 && level <= project.levelCount)
                problem.level = level;
            place = QStringLiteral("уровень %1: данные уровня (файл %2.java)").arg(d.captured(1).toInt() + 1).arg(name);
        } else if (isKeptTemplate(name + QStringLiteral(".java"))) {
            const QString fileName = name + QStringLiteral(".java");
            const QString path = joinPath(src, fileName);
            place = templatePlace(QStringLiteral("шаблон"), path, line, &problem);
            if (const QByteArray copy = readOrEmpty(path); classifyTemplateCopy(fileName, copy) == TemplateCopy::Edited) {
                const int version = templateVersion(copy);
                place += version < currentTemplateVersion(fileName)
                    ? QStringLiteral(": файл изменён и старше шаблона этой версии Karvento; перенесите свои изменения "
                                     "в новый шаблон (удалите файл, и конвертирование запишет новый)")
                    : QStringLiteral(": файл изменён");
            }
        } else if (name + QStringLiteral(".java") == gameShellFileName
                   || name + QStringLiteral(".java") == soundsClassFileName) {
            // Copied unchanged at every conversion: the program's own file has the same lines.
            place = templatePlace(QStringLiteral("шаблон программы"), folder.draftFile(name + QStringLiteral(".java")),
                                  line, &problem);
        }
        if (place.isEmpty())
            continue;
        QString russian = russianCompilerMessage(message);
        if (phone && russian == message) {
            // Only then: "The operator ^ is undefined…" has a caret of its own.
            const QString words = QString(message).remove(caretsBefore);
            if (const QString bare = russianCompilerMessage(words); bare != words)
                russian = bare;
        }
        problem.original = message;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            bool otherPhone = false;
            if (matchAny(lines.at(j), &otherPhone).hasMatch())
                break;
            if (symbolLine.match(lines.at(j)).hasMatch()) {
                const QString symbol = lines.at(j).trimmed();
                russian += QStringLiteral(": ") + russianCompilerMessage(symbol);
                problem.original += QLatin1Char('\n') + symbol;
                break;
            }
        }
        problem.text = place + QStringLiteral(" — ") + russian;
        bool known = false;
        for (const CompileProblem& p : problems)
            known = known || p.text == problem.text;
        if (!known)
            problems.push_back(problem);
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
