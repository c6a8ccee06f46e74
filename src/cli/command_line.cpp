#include "cli/command_line.h"

#include "codegen/converter.h"
#include "model/errors.h"
#include "model/program_folder.h"
#include "model/project.h"
#include "persistence/project_open_save.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <memory>

namespace karvento {

#ifndef KARVENTO_VERSION
#define KARVENTO_VERSION "0.1.0"
#endif

namespace {

const QString convertCommand = QStringLiteral("convert");

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString& argument)
{
    return argument == QLatin1String("--version");
}

QString usageText()
{
    return QStringLiteral(
        "Использование:\n"
        "  karvento                         открыть окно программы\n"
        "  karvento convert ФАЙЛ_ПРОЕКТА    конвертировать проект в исходные тексты игры\n"
        "  karvento --help                  показать эту справку\n"
        "  karvento --version               показать версию\n"
        "\n"
        "convert открывает проект (файл project.prg) так же, как «Файл» > «Открыть»,\n"
        "и конвертирует его так же, как «Запуск» > «Конвертировать»: исходные тексты\n"
        "игры записываются в папку src проекта, рисунки в папку res. Имена записанных\n"
        "файлов выводятся по одному в строке.\n"
        "\n"
        "Папка программы (objects, draft) берётся из переменной окружения KARVENTO_HOME,\n"
        "а если она не задана, это папка, в которой лежит karvento.\n"
        "\n"
        "Коды завершения: 0 успех, 1 проект не открыт или не конвертирован,\n"
        "2 неверная командная строка.\n");
}

int usageError(QTextStream& err, const QString& message)
{
    err << message << '\n' << QStringLiteral("Справка: karvento --help") << '\n';
    err.flush();
    return exitcode::usage;
}

int convert(const QString& projectFile, const QString& executableDir, QTextStream& out)
{
    const QFileInfo file(projectFile);
    if (!file.exists())
        throw KarventoError(QStringLiteral("Файл проекта «%1» не найден.").arg(projectFile));
    if (file.isDir())
        throw KarventoError(QStringLiteral("«%1» не файл проекта: это папка.").arg(projectFile));
    if (!file.isFile())
        throw KarventoError(QStringLiteral("«%1» не файл проекта: это не обычный файл, а устройство, канал или сокет.")
                                .arg(projectFile));

    const ProgramFolder folder = ProgramFolder::locate(executableDir);
    // A fresh project is what "Открыть" reads into after clearing.
    auto project = std::make_unique<Project>();
    readProject(*project, folder, file.absoluteFilePath());
    const QStringList written = convertProject(*project, folder);
    for (const QString& path : written)
        out << path << '\n';
    out.flush();
    return exitcode::ok;
}

} // namespace

bool isCommandLineRequest(int argc, char** argv)
{
    if (argc < 2 || argv == nullptr || argv[1] == nullptr)
        return false;
    const QString first = QString::fromLocal8Bit(argv[1]);
    return first == convertCommand || isHelp(first) || isVersion(first);
}

int runCommandLine(const QStringList& arguments, const QString& executableDir, QTextStream& out, QTextStream& err)
{
    if (arguments.isEmpty())
        return usageError(err, QStringLiteral("Не указана команда."));
    const QString command = arguments.first();
    if (isHelp(command) || (command == convertCommand && arguments.size() == 2 && isHelp(arguments.at(1)))) {
        out << usageText();
        out.flush();
        return exitcode::ok;
    }
    if (isVersion(command)) {
        out << QStringLiteral("karvento %1").arg(QLatin1String(KARVENTO_VERSION)) << '\n';
        out.flush();
        return exitcode::ok;
    }
    if (command != convertCommand)
        return usageError(err, QStringLiteral("Неизвестная команда «%1».").arg(command));
    if (arguments.size() != 2) {
        return usageError(err, arguments.size() < 2
                                   ? QStringLiteral("Команде convert нужен файл проекта.")
                                   : QStringLiteral("Команде convert нужен ровно один файл проекта."));
    }

    try {
        return convert(arguments.at(1), executableDir, out);
    } catch (const KarventoError& error) {
        err << error.message() << '\n';
    } catch (const std::exception& error) {
        err << QStringLiteral("Внутренняя ошибка: %1").arg(QString::fromLocal8Bit(error.what())) << '\n';
    }
    err.flush();
    return exitcode::failed;
}

int runCommandLine(int argc, char** argv)
{
    // A core application (never a QApplication) gives the executable's folder
    // and needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommandLine(arguments, QCoreApplication::applicationDirPath(), out, err);
}

} // namespace karvento
