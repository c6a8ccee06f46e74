/*
 * Decides whether the arguments ask for the window or for a command, and parses, checks and runs
 * the command. classifyArguments() sets Qt's window options aside and sorts the rest.
 * runCommandLine() turns options into CommandOptions for a row of the command table, or hands over
 * to a map command. Project commands open the project, look for foreign code, then convert, build
 * or serve. Their failures travel up as exceptions and end as a message and an exit code. Results
 * go to standard output; stages, notices and errors go to standard error.
 */
#include "cli/command_line.h"
#include "cli/program_start.h"

#include "cli/map_commands.h"
#include "cli/serve_command.h"
#include "codegen/converter.h"
#include "model/errors.h"
#include "files/program_folder.h"
#include "model/project.h"
#include "persistence/project_open_save.h"
#include "formats/project_settings.h"
#include "model/build_control.h"
#include "game_build/phone_build.h"
#include "game_pipeline/game_pipeline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace karvento {

#ifndef KARVENTO_VERSION
// Used when the build defines no version of its own; --version prints it.
#define KARVENTO_VERSION "0.1.0"
#endif

namespace {

// Options of the window that Qt itself reads (QGuiApplication); they start the
// window, not the command line. The ones that take a value name it.
const QStringList windowOptionsWithValue{QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"),
                                         QStringLiteral("-platformtheme"), QStringLiteral("-plugin"),
                                         QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
                                         QStringLiteral("-qwindowicon"), QStringLiteral("-style"),
                                         QStringLiteral("-stylesheet"), QStringLiteral("-display"),
                                         QStringLiteral("-geometry")};
// These take no value, so classifyArguments() skips one argument for them and not two.
const QStringList windowOptions{QStringLiteral("-reverse"), QStringLiteral("-widgetcount")};

// What the options of the command line ask of every command.
struct CommandOptions {
    bool allowForeignCode = false;
    // On unless --no-shrink is given, so the field has the opposite sense of the option.
    bool shrink = true;
    bool forComputer = false; // build --pc
    QString address;          // serve --address
    // 0 when --port is not given; the help text promises a free port in that case.
    quint16 port = 0;         // serve --port
};

// The stage a command has reached, one line each on standard error, as the
// window's status bar shows it.
void reportStage(QTextStream& err, const QString& stage)
{
    err << stage << '\n';
    // A stage can take long, and without the flush its name could sit in the buffer until the work
    // is over.
    err.flush();
}

// One command: its name, what it takes, and what it does with the project
// file. A new command is one more row.
struct Command {
    QString name;
    QString summary;
    std::function<QStringList(const QString& projectFile, const ProgramFolder& folder, const CommandOptions& options,
                              QTextStream& out, QTextStream& err)>
        run;
};

// A project from elsewhere may carry Java that the editors never make; the
// game built from it runs that Java, so it is named and, unless the user said
// so, refused. convert runs nothing itself, but both commands act alike.
void checkForeignCode(const Project& project, const ProgramFolder& folder, const CommandOptions& options,
                      QTextStream& err)
{
    const ForeignCodeFound foreign = findForeignCode(project, folder);
    if (!foreign.found())
        return;
    // The refusal carries the list inside the exception, and runCommandLine() prints it. With the
    // option the same list still goes to standard error, and the command goes on.
    if (!options.allowForeignCode)
        throw KarventoError(foreign.list + QStringLiteral("Игра выполнила бы этот код. Если проекту можно доверять, "
                                                          "повторите команду с параметром --allow-foreign-code."));
    err << foreign.list;
    err.flush();
}

// Notices go to standard error, so a script that reads standard output gets the file names without
// them.
void tellNotices(const QStringList& notices, QTextStream& err)
{
    for (const QString& notice : notices)
        err << notice << '\n';
    err.flush();
}

// Opens the project for convert, build and serve, and hands its ownership to the caller. The path
// is checked from the general to the particular, so that a missing file, a folder and a device or
// pipe each get a message of their own instead of a reading error. The search for foreign code
// comes last, because it needs the project already read.
std::unique_ptr<Project> openForCommand(const QString& projectFile, const ProgramFolder& folder,
                                        const CommandOptions& options, QTextStream& err)
{
    const QFileInfo file(projectFile);
    if (!file.exists())
        throw KarventoError(QStringLiteral("Файл проекта «%1» не найден.").arg(projectFile));
    if (file.isDir())
        throw KarventoError(QStringLiteral("«%1» не файл проекта: это папка.").arg(projectFile));
    if (!file.isFile())
        throw KarventoError(QStringLiteral("«%1» не файл проекта: это не обычный файл, а устройство, канал или сокет.")
                                .arg(projectFile));
    // A fresh project is what "Открыть" reads into after clearing.
    auto project = std::make_unique<Project>();
    readProject(*project, folder, file.absoluteFilePath());
    checkForeignCode(*project, folder, options, err);
    return project;
}

// How build and serve build: stages on standard error, shrinking as asked.
GameBuildOptions buildOptions(const Project& project, const ProgramFolder& folder, const CommandOptions& options,
                              BuildControl& control, QTextStream& err)
{
    reportStage(err, QStringLiteral("Конвертирование"));
    // The callbacks keep a reference to err, and the returned options keep a pointer to control.
    // Both must live until the build is over, which is why the caller owns the control and passes
    // it in.
    control.onStage = [&err](const QString& stage) { reportStage(err, stage); };
    GameBuildOptions build;
    build.control = &control;
    build.phone.shrink = options.shrink;
    build.onNotices = [&err](const QStringList& notices) { tellNotices(notices, err); };
    // Sources the converter does not write are compiled only when the user
    // allowed foreign code (checked on opening).
    if (options.allowForeignCode)
        build.consentedSources = findForeignCode(project, folder).sources;
    return build;
}

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. Each row returns the lines that runCommandLine() prints on standard output, and reports
// trouble by throwing.
const std::vector<Command>& commands()
{
    static const std::vector<Command> table{
        {QStringLiteral("convert"), QStringLiteral("конвертировать проект в исходные тексты игры"),
         [](const QString& projectFile, const ProgramFolder& folder, const CommandOptions& options, QTextStream&,
            QTextStream& err) {
             const auto project = openForCommand(projectFile, folder, options, err);
             // The settings lie in the project's folder, and projectDir belongs to the project
             // just read, so opening has to come first.
             const ProjectSettings settings = readProjectSettings(project->projectDir);
             reportStage(err, QStringLiteral("Конвертирование"));
             const ConversionResult conversion = convertGame(*project, folder, settings);
             tellNotices(conversion.notices, err);
             return conversion.written;
         }},
        {QStringLiteral("build"), QStringLiteral("собрать игру для телефона: файлы .jar и .jad в папке bin"),
         [](const QString& projectFile, const ProgramFolder& folder, const CommandOptions& options, QTextStream&,
            QTextStream& err) {
             const auto project = openForCommand(projectFile, folder, options, err);
             const ProjectSettings settings = readProjectSettings(project->projectDir);
             BuildControl control;
             const GameBuildOptions build = buildOptions(*project, folder, options, control, err);
             // With --pc the command returns here and lists one file, the computer's .jar.
             // Otherwise it lists the .jar and the .jad. A tab stands between path and size, so a
             // path with spaces can still be told apart.
             if (options.forComputer) {
                 const PcBuild built = buildForPc(*project, folder, settings, build);
                 return QStringList{QStringLiteral("%1\t%2 байт").arg(built.jar).arg(built.jarSize)};
             }
             const PhoneBuild built = buildForPhone(*project, folder, settings, build);
             return QStringList{QStringLiteral("%1\t%2 байт").arg(built.jar).arg(built.jarSize),
                                QStringLiteral("%1\t%2 байт").arg(built.jad).arg(built.jadSize)};
         }},
        {QStringLiteral("serve"), QStringLiteral("собрать игру и раздать её телефонам в локальной сети"),
         [](const QString& projectFile, const ProgramFolder& folder, const CommandOptions& options, QTextStream& out,
            QTextStream& err) {
             const auto project = openForCommand(projectFile, folder, options, err);
             const ProjectSettings settings = readProjectSettings(project->projectDir);
             BuildControl control;
             const PhoneBuild built =
                 buildForPhone(*project, folder, settings, buildOptions(*project, folder, options, control, err));
             // Reached only after a finished build, since a refusal or a build error throws before
             // it. The call gets out for its own output, so the list returned to runCommandLine()
             // is empty.
             serveUntilInterrupted(built.jad, built.jar, options.address, options.port, out, err);
             return QStringList();
         }},
    };
    return table;
}

// The name must match exactly, case included. nullptr means that it is no project command; it may
// still be a map command, which has a lookup of its own.
const Command* findCommand(const QString& name)
{
    for (const Command& command : commands())
        if (command.name == name)
            return &command;
    return nullptr;
}

QString usageText()
{
    QString text = QStringLiteral(
        "Использование:\n"
        "  karvento                         открыть окно программы\n"
        "  karvento ФАЙЛ_ПРОЕКТА            открыть окно программы с этим проектом\n");
    // The rows come from the table, so a new command shows up here by itself. Names are padded to
    // 7 characters, the length of "convert": "build" gets two spaces more. A longer name is not
    // cut and would push its summary to the right.
    for (const Command& command : commands())
        text += QStringLiteral("  karvento %1 ФАЙЛ_ПРОЕКТА    %2\n").arg(command.name.leftJustified(7), command.summary);
    text += mapCommandsUsage();
    text += QStringLiteral(
        "  --allow-foreign-code             выполнять и код, созданный не в редакторе\n"
        "  --no-shrink                      build, serve: не сжимать игру (быстрее, файл больше)\n"
        "  --pc                             build: собрать игру для компьютера (НАЗВАНИЕ-pc.jar)\n"
        "  --address АДРЕС, --port ПОРТ     serve: адрес этого компьютера и порт для телефона\n"
        "  --merge-layers                   import-tmx: слить слои карты в один объект\n"
        "  karvento --help                  показать эту справку\n"
        "  karvento --version               показать версию\n"
        "\n"
        "convert открывает проект (файл project.prg) так же, как «Файл» > «Открыть»,\n"
        "и конвертирует его так же, как «Запуск» > «Конвертировать»: исходные тексты\n"
        "игры записываются в папку src проекта, рисунки в папку res. Имена записанных\n"
        "файлов и папок выводятся по одному в строке.\n"
        "\n"
        "build делает то же, что «Запуск» > «Собрать для телефона»: конвертирует проект,\n"
        "компилирует игру для телефона (CLDC 1.1, MIDP 2.0), сжимает её и записывает\n"
        "в папку bin проекта файлы НАЗВАНИЕ.jar и НАЗВАНИЕ.jad (название, автор,\n"
        "версия и значок берутся из «Свойств игры», файл project.ini). Выводит путь\n"
        "и размер каждого из двух файлов. Нужны программы ecj и proguard. С параметром\n"
        "--no-shrink игра не сжимается: сборка быстрее, файл .jar больше.\n"
        "\n"
        "build --pc собирает игру для телефона и из неё файл bin/НАЗВАНИЕ-pc.jar: игру\n"
        "для компьютера, которая запускается командой java -jar (или двойным щелчком)\n"
        "там, где есть Java 17. Выводит путь и размер файла.\n"
        "\n"
        "serve собирает игру для телефона и раздаёт её файлы .jad и .jar по HTTP в\n"
        "локальной сети: выводит ссылку на файл .jad (её открывают в браузере телефона)\n"
        "и её QR-код, пока раздачу не остановят (Ctrl+C). Раздаются только эти два\n"
        "файла. Без --address берётся адрес компьютера в локальной сети, без --port\n"
        "свободный порт.\n"
        "\n"
        "Команды выводят в поток ошибок этапы работы по одному в строке\n"
        "(«Конвертирование», «Компиляция», «Сжатие», «Упаковка»), а ошибки\n"
        "компиляции — с местом в проекте: уровень, строка событий и действие.\n"
        "\n"
        "Если в проекте есть код, который редактор не создаёт (например, проект получен\n"
        "от другого человека), команды перечисляют его и отказываются работать; параметр\n"
        "--allow-foreign-code разрешает продолжить.\n"
        "\n");
    text += mapCommandsHelp();
    text += QStringLiteral(
        "\n"
        "Папка программы (objects, draft) берётся из переменной окружения KARVENTO_HOME,\n"
        "а если она не задана, это папка, в которой лежит karvento (у установленной\n"
        "программы — папка karvento в данных пользователя, её заполняет первый запуск).\n"
        "\n"
        "Коды завершения: 0 успех, 1 проект не открыт, не конвертирован, не\n"
        "скомпилирован или не собран, 2 неверная командная строка.\n");
    return text;
}

// Prints the message, then the whole usage, and returns the exit code, so that a caller can report
// and leave in a single return.
int usageError(QTextStream& err, const QString& message)
{
    err << message << '\n' << '\n' << usageText() << '\n' << QStringLiteral("Справка: karvento --help") << '\n';
    err.flush();
    return exitcode::usage;
}

int runMapCommand(const MapCommand& command, const QStringList& files, const MapCommandOptions& options,
                  QTextStream& out, QTextStream& err)
{
    // The command's own name is already taken off, so these are just its two files.
    if (files.size() != 2)
        return usageError(err, QStringLiteral("Команде %1 нужны два файла: %2.").arg(command.name, command.arguments));
    try {
        const MapCommandResult result = command.run(files.at(0), files.at(1), options);
        for (const QString& path : result.written)
            out << path << '\n';
        // Flushed before the notices are written, so that on a shared terminal the file names come
        // ahead of them.
        out.flush();
        tellNotices(result.notices, err);
        return exitcode::ok;
    } catch (const KarventoError& error) {
        err << error.message() << '\n';
    }
    err.flush();
    return exitcode::failed;
}

} // namespace

// Sorts the arguments into three kinds of start. "-style fusion game.prg" loses its first two
// arguments and opens the window with game.prg; "biuld game.prg" leaves two arguments and goes to
// the command line, which answers with the usage.
StartRequest classifyArguments(const QStringList& arguments)
{
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // An option at the very end has no value to skip. It stays in rest, starts with a dash and
        // so becomes a command line request, where the parser turns it down.
        if (windowOptionsWithValue.contains(a) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (windowOptions.contains(a))
            continue;
        rest << a;
    }
    if (rest.isEmpty())
        return {StartRequest::Window, QString()};
    const QString& first = rest.constFirst();
    // A command name wins over a file of the same name in the current folder. A name ending in
    // .prg is taken as a project even if no such file exists; any other name must be an existing
    // file.
    if (rest.size() == 1 && !first.startsWith(QLatin1Char('-')) && !findCommand(first)
        && (first.endsWith(QLatin1String(".prg"), Qt::CaseInsensitive) || QFileInfo(first).isFile()))
        return {StartRequest::ProjectFile, first};
    // Everything else is ours to answer, a mistyped command with the usage.
    return {StartRequest::CommandLine, QString()};
}

// Works on the raw arguments and needs no application object, so it can be asked before one is
// chosen. The loop starts at 1 to pass over the program's name.
bool isCommandLineRequest(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return classifyArguments(arguments).kind == StartRequest::CommandLine;
}

// Everything that can be wrong in the arguments of a project command is checked before
// startProgram() runs, so a mistyped one leaves the user's folder untouched. It returns an exit
// code and does not end the process itself.
int runCommandLine(const QStringList& arguments, const QString& executableDir, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // With this mode "-port 80" means the same as "--port 80". The default would read -port as
    // four short options: p, o, r and t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption allowForeignCode(QStringLiteral("allow-foreign-code"));
    const QCommandLineOption noShrink(QStringLiteral("no-shrink"));
    const QCommandLineOption forComputer(QStringLiteral("pc"));
    const QCommandLineOption address(QStringLiteral("address"), QString(), QStringLiteral("address"));
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("port"));
    const QCommandLineOption mergeLayers(QStringLiteral("merge-layers"));
    parser.addOption(noShrink);
    parser.addOption(forComputer);
    parser.addOption(address);
    parser.addOption(port);
    parser.addOption(mergeLayers);
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(allowForeignCode);
    parser.addPositionalArgument(QStringLiteral("command"), QString());

    // The parser takes the first entry for the program's name and skips it, so a name is put in
    // front. parse() reports errors by returning false, where process() would print and exit. The
    // list of unknown options is empty for other errors, such as a missing value, and then the
    // parser's own text is used.
    if (!parser.parse(QStringList{QStringLiteral("karvento")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return usageError(err, unknown.isEmpty()
                                   ? parser.errorText()
                                   : QStringLiteral("Неизвестный параметр «%1».").arg(unknown.constFirst()));
    }
    const QStringList positional = parser.positionalArguments();
    // Version and help are answered before the check for a missing command, as they work without
    // one. When both are given, the version wins.
    if (parser.isSet(version)) {
        if (!positional.isEmpty())
            return usageError(err, QStringLiteral("Параметр --version не сочетается с командой."));
        out << QStringLiteral("karvento %1").arg(QLatin1String(KARVENTO_VERSION)) << '\n';
        out.flush();
        return exitcode::ok;
    }
    if (parser.isSet(help)) {
        // "build --help" is accepted and shows the whole help, while an unknown name before --help
        // is still an error.
        if (!positional.isEmpty() && !findCommand(positional.constFirst()) && !findMapCommand(positional.constFirst()))
            return usageError(err, QStringLiteral("Неизвестная команда «%1».").arg(positional.constFirst()));
        out << usageText();
        out.flush();
        return exitcode::ok;
    }
    if (positional.isEmpty())
        return usageError(err, QStringLiteral("Не указана команда."));
    // Checked ahead of both command lookups, so one test covers project commands and the other map
    // commands alike.
    if (parser.isSet(mergeLayers) && positional.constFirst() != QLatin1String("import-tmx"))
        return usageError(err, QStringLiteral("Параметр --merge-layers бывает только у команды import-tmx."));
    // Map commands branch off here: they take two files instead of a project and do not go through
    // startProgram().
    if (const MapCommand* mapCommand = findMapCommand(positional.constFirst())) {
        MapCommandOptions options;
        options.mergeLayers = parser.isSet(mergeLayers);
        return runMapCommand(*mapCommand, positional.mid(1), options, out, err);
    }
    const Command* command = findCommand(positional.constFirst());
    if (!command)
        return usageError(err, QStringLiteral("Неизвестная команда «%1».").arg(positional.constFirst()));
    // The command's name counts as the first argument, so 2 means one project file.
    if (positional.size() != 2) {
        return usageError(err, positional.size() < 2
                                   ? QStringLiteral("Команде %1 нужен файл проекта.").arg(command->name)
                                   : QStringLiteral("Команде %1 нужен ровно один файл проекта.").arg(command->name));
    }

    // An option that the chosen command has no use for is an error and not silently dropped, so
    // the user does not believe it took effect.
    if (parser.isSet(noShrink) && command->name == QLatin1String("convert"))
        return usageError(err, QStringLiteral("Параметр --no-shrink бывает только у команд build и serve."));
    if (parser.isSet(forComputer) && command->name != QLatin1String("build"))
        return usageError(err, QStringLiteral("Параметр --pc бывает только у команды build."));
    for (const QCommandLineOption* option : {&address, &port})
        if (parser.isSet(*option) && command->name != QLatin1String("serve"))
            return usageError(err, QStringLiteral("Параметр --%1 бывает только у команды serve.")
                                       .arg(option->names().constFirst()));
    // Starts as true so that a missing --port passes as 0. toUInt() sets it to false for letters,
    // an empty value or a minus sign. 70000 does parse, and the range check stops it.
    bool portNumber = true;
    const uint chosenPort = parser.isSet(port) ? parser.value(port).toUInt(&portNumber) : 0;
    if (!portNumber || chosenPort > 65535)
        return usageError(err, QStringLiteral("Неверный порт «%1»: нужно число от 0 до 65535.")
                                   .arg(briefQuote(parser.value(port))));

    try {
        // The program folder first: an installed program fills the user's
        // folder on first use, examples included, and brings it up to a new
        // package, as the window does; what that changed goes to stderr.
        const ProgramStart start = startProgram(executableDir);
        if (const QString message = folderUpdateMessage(start.update); !message.isEmpty())
            err << message << '\n';
        // A reference into start, which therefore has to stay alive while the command runs.
        const ProgramFolder& folder = start.folder;
        CommandOptions options;
        options.allowForeignCode = parser.isSet(allowForeignCode);
        options.shrink = !parser.isSet(noShrink);
        options.forComputer = parser.isSet(forComputer);
        options.address = parser.value(address);
        // Fits after the range check above; without it 70000 would wrap round to 4464.
        options.port = quint16(chosenPort);
        // The command runs to its end before the first line of its list is printed. If it throws,
        // none of that list reaches standard output.
        for (const QString& path : command->run(positional.at(1), folder, options, out, err))
            out << path << '\n';
        out.flush();
        return exitcode::ok;
    } catch (const KarventoError& error) {
        // These messages are written for the user and stand as they are. Other standard exceptions
        // are marked as internal errors below. Both cases fall through to the flush and the same
        // exit code.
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
    // Reuses an application that already exists, since Qt allows one at a time. One must exist
    // before applicationDirPath() is asked below, and one made here lives until the command has
    // returned.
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
