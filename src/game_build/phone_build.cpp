#include "game_build/phone_build.h"

#include "model/errors.h"
#include "model/file_names.h"
#include "files/output_links.h"
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "files/safe_save.h"
#include "formats/project_settings.h"
#include "model/build_control.h"
#include "game_build/desktop_preview.h"
#include "game_build/jar_archive.h"
#include "game_build/warm_toolchain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <mutex>
#include <vector>

namespace karvento {

namespace {

QString runTool(const QString& program, const QStringList& arguments, int* exitCode, const BuildControl* control)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // ecj and proguard are scripts that start java themselves: the option
    // reaches their JVM only through the environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Quoted, since a home may hold spaces; the user's own options stay.
    const QString home = jvmHomeOption();
    if (!home.contains(QLatin1Char('"'))) {
        const QString own = environment.value(QStringLiteral("JAVA_TOOL_OPTIONS"));
        environment.insert(QStringLiteral("JAVA_TOOL_OPTIONS"),
                           (own.isEmpty() ? QString() : own + QLatin1Char(' ')) + QLatin1Char('"') + home + QLatin1Char('"'));
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw KarventoError(QStringLiteral("Не удалось запустить «%1».").arg(program));
    // A cancelled build does not wait for the tool to end on its own.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (control && control->cancelled()) {
            process.kill();
            process.waitForFinished(5000);
            control->throwIfCancelled();
        }
    }
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The JVM announces the option on its first line; the user reads the tool's own words only.
    QStringList lines = QString::fromLocal8Bit(process.readAll()).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Picked up JAVA_TOOL_OPTIONS:")); });
    return lines.join(QLatin1Char('\n'));
}

// The tool in the program's warm JVM when it can, else as a process of its own.
QString runPhoneTool(WarmToolchain::Tool tool, const QString& program, const QStringList& arguments, int* exitCode,
                     const ProgramFolder& folder, const BuildControl* control, const PhoneBuildOptions& options)
{
    if (options.warmToolchain) {
        if (const std::optional<ToolRun> run = WarmToolchain::forThisProgram().run(tool, arguments, folder, control)) {
            *exitCode = run->exitCode;
            return run->output;
        }
    }
    return runTool(program, arguments, exitCode, control);
}

QString findTool(const QString& name, const QString& package)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        throw KarventoError(QStringLiteral("Не найдена программа «%1», без неё игру для телефона не собрать. "
                                           "Установите пакет %2.")
                                .arg(name, package));
    return tool;
}

// Files below dir, relative names with '/' in a fixed order: the same game
// packs into the same bytes.
QStringList filesBelow(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).isSymLink())
            throw KarventoError(QStringLiteral("«%1» — символьная ссылка; в игру для телефона попадают только "
                                               "обычные файлы.")
                                    .arg(path));
        const QString name = QDir(dir).relativeFilePath(path);
        // Hidden files (a folder's .keep, an editor's backup) are no part of the game.
        bool hidden = false;
        for (const QString& part : name.split(QLatin1Char('/')))
            hidden = hidden || part.startsWith(QLatin1Char('.'));
        if (!hidden)
            names << name;
    }
    names.sort();
    return names;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw KarventoError(QStringLiteral("Файл «%1» не прочитан: %2.").arg(path, file.errorString()));
    return file.readAll();
}

// Quoted as ProGuard reads file names, spaces and all.
QString proguardPath(const QString& path)
{
    return QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\'');
}

// The classes of classesDir (all of them: the compiler wrote there only the
// game's sources) and the named files of resDir.
QByteArray packGame(const MidletSuite& suite, const QString& classesDir, const QString& resDir,
                    const QStringList& resources)
{
    std::vector<JarEntry> entries;
    entries.push_back({QStringLiteral("META-INF/MANIFEST.MF"), manifestText(suite)});
    QStringList taken;
    for (const QString& name : filesBelow(classesDir)) {
        if (name.startsWith(QLatin1String("META-INF/")))
            continue;
        entries.push_back({name, readWhole(QDir(classesDir).filePath(name))});
        taken << name;
    }
    // res is the user's folder too: a class, or anything else left or planted
    // there, would be found by the phone beside the game's own.
    QStringList names = resources;
    names.removeDuplicates();
    names.sort();
    for (const QString& name : names) {
        const QString path = QDir(resDir).filePath(name);
        if (!isBareFileName(name) || name.endsWith(QLatin1String(".class"), Qt::CaseInsensitive))
            throw KarventoError(QStringLiteral("Файл «%1» не годится для игры: в неё попадают только рисунки, звуки и "
                                               "данные уровней.")
                                    .arg(path));
        if (QFileInfo(path).isSymLink())
            throw KarventoError(QStringLiteral("«%1» — символьная ссылка; в игру для телефона попадают только "
                                               "обычные файлы.")
                                    .arg(path));
        if (!QFileInfo(path).isFile())
            throw KarventoError(QStringLiteral("В папке «%1» нет файла «%2», который загружает игра: сконвертируйте "
                                               "проект заново.")
                                    .arg(resDir, name));
        // A picture is loaded as "/name" from the JAR's root, beside the classes.
        if (taken.contains(name))
            throw KarventoError(QStringLiteral("Файл «%1» в папке res совпадает по имени с классом игры.").arg(path));
        entries.push_back({name, readWhole(path)});
    }
    return jarArchive(entries);
}

// ProGuard writes the same classes from the same input. The program keeps
// its last few results and skips the shrinker (seconds of work even in a warm
// JVM) when the compiled classes, the rules and the phone API are byte for
// byte those of one of them: a game built again unchanged, or changed back.
class ShrinkMemory {
public:
    static ShrinkMemory& forThisProgram()
    {
        static ShrinkMemory memory;
        return memory;
    }

    static QByteArray digest(const QString& classesDir, const QString& apiJar)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        auto add = [&hash](const QByteArray& part) {
            hash.addData(QByteArray::number(part.size()) + ':');
            hash.addData(part);
        };
        add(shrinkRules().join(QLatin1Char('\n')).toUtf8());
        add(readWhole(apiJar));
        for (const QString& name : filesBelow(classesDir)) {
            add(name.toUtf8());
            add(readWhole(QDir(classesDir).filePath(name)));
        }
        return hash.result();
    }

    // Writes the remembered output for digest into dir; false when there is none.
    bool recall(const QByteArray& digest, const QString& dir)
    {
        std::vector<JarEntry> files;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            for (const Result& r : results_)
                if (r.digest == digest)
                    files = r.files;
        }
        if (files.empty())
            return false;
        for (const JarEntry& file : files) {
            const QString path = QDir(dir).filePath(file.name);
            QFile out(path);
            if (!QDir().mkpath(QFileInfo(path).path()) || !out.open(QIODevice::WriteOnly)
                || out.write(file.data) != file.data.size() || !out.flush())
                throw KarventoError(QStringLiteral("Не удалось записать файл «%1».").arg(path));
        }
        return true;
    }

    void remember(const QByteArray& digest, const QString& dir)
    {
        Result result{digest, {}};
        for (const QString& name : filesBelow(dir))
            result.files.push_back({name, readWhole(QDir(dir).filePath(name))});
        if (result.files.empty())
            return;
        const std::lock_guard<std::mutex> lock(mutex_);
        results_.push_back(std::move(result));
        if (results_.size() > kept)
            results_.erase(results_.begin());
    }

private:
    struct Result {
        QByteArray digest;
        std::vector<JarEntry> files;
    };
    static constexpr size_t kept = 4;
    std::mutex mutex_;
    std::vector<Result> results_;
};

} // namespace

QString phoneApiJar(const ProgramFolder& folder)
{
    return joinPath(joinPath(folder.root(), QStringLiteral("midp")), QStringLiteral("phone-api.jar"));
}

MidletSuite midletSuite(const ProjectSettings& settings)
{
    // A phone refuses a suite without a vendor; a project that never named
    // one still builds.
    const QString vendor = settings.vendor.trimmed().isEmpty() ? defaultMidletVendor : settings.vendor;
    return {settings.gameName, vendor, settings.version, settings.icon};
}

QString importGameIcon(const QString& projectDir, const QString& pngPath)
{
    QImageReader reader(pngPath, "png");
    if (reader.read().isNull())
        throw KarventoError(QStringLiteral("Значок «%1» не прочитан как рисунок PNG: %2.").arg(pngPath, reader.errorString()));
    const QString name = QFileInfo(pngPath).fileName();
    if (name.contains(QLatin1Char(',')) || !isBareFileName(name))
        throw KarventoError(QStringLiteral("Имя значка «%1» не годится для телефона: уберите из него запятые.").arg(name));
    const ProjectFolder project(projectDir);
    const QString target = QDir(project.res()).filePath(name);
    refuseLinkedOutputs({project.res(), target});
    if (QFileInfo(pngPath).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        if (!QDir().mkpath(project.res()))
            throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(project.res()));
        // The game's own pictures live in res too: never replace one by an icon.
        if (QFileInfo::exists(target) && readWhole(target) != readWhole(pngPath))
            throw KarventoError(QStringLiteral("В папке «%1» уже есть другой файл «%2». Переименуйте значок и выберите "
                                               "его снова.")
                                    .arg(project.res(), name));
        copyFileAtomically(pngPath, target);
    }
    return name;
}

QString phoneCompileErrorMessage(const QString& compilerOutput)
{
    // ecj reports "N. ERROR in FILE (at line L)", the source line, a caret
    // line and the message, each report closed by a line of dashes.
    static const QRegularExpression head(QStringLiteral("^\\d+\\. ERROR in (.+) \\(at line (\\d+)\\)$"));
    const QStringList lines = compilerOutput.split(QLatin1Char('\n'));
    QStringList shown;
    int errors = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = head.match(lines.at(i).trimmed());
        if (!m.hasMatch())
            continue;
        // Every one is kept: the error list shows each with its place, and a
        // fault seen only after fixing three others costs the user a build each.
        ++errors;
        QString code;
        QStringList message;
        int j = i + 1;
        if (j < lines.size() && lines.at(j).startsWith(QLatin1Char('\t')))
            code = lines.at(j++).trimmed();
        if (j < lines.size() && lines.at(j).trimmed().startsWith(QLatin1Char('^')))
            ++j;
        for (; j < lines.size() && !lines.at(j).startsWith(QLatin1String("----------")); ++j)
            message << lines.at(j).trimmed();
        QString entry = QStringLiteral("Файл «%1», строка %2: %3")
                            .arg(QFileInfo(m.captured(1)).fileName(), m.captured(2), message.join(QLatin1Char(' ')));
        if (!code.isEmpty())
            entry += QStringLiteral("\n    %1").arg(briefQuote(code));
        shown << entry;
    }
    if (shown.isEmpty()) {
        const QStringList first = compilerOutput.trimmed().split(QLatin1Char('\n')).mid(0, 20);
        return QStringLiteral("Игра не скомпилировалась для телефона. Сообщение компилятора:\n%1")
            .arg(first.join(QLatin1Char('\n')));
    }
    QString text = QStringLiteral("Игра не скомпилировалась для телефона (ошибок: %1). Так бывает, когда текст "
                                  "игры вызывает то, чего у телефона нет (CLDC 1.1, MIDP 2.0).\n\n%2")
                       .arg(errors)
                       .arg(shown.join(QLatin1String("\n\n")));
    return text;
}

QString compileForPhone(const QString& projectDir, const ProgramFolder& folder, const QStringList& sources,
                        const BuildControl* control, const PhoneBuildOptions& options)
{
    const QString ecj = findTool(QStringLiteral("ecj"), QStringLiteral("ecj"));
    const QString api = phoneApiJar(folder);
    if (!QFileInfo::exists(api))
        throw KarventoError(QStringLiteral("Не найдена библиотека телефона «%1».").arg(api));

    const CompileInput input = prepareCompile(projectDir, sources);
    const QString& classes = input.classes;

    // Target cldc1.1 writes class files of version 45.3 with StackMap
    // attributes: preverified, as the phone's verifier wants them.
    int exitCode = 0;
    const QString output = runPhoneTool(WarmToolchain::Tool::Compiler, ecj,
                                   QStringList{QStringLiteral("-source"), QStringLiteral("1.3"), QStringLiteral("-target"),
                                               QStringLiteral("cldc1.1"), QStringLiteral("-encoding"),
                                               QStringLiteral("Cp1251"), QStringLiteral("-nowarn"),
                                               QStringLiteral("-bootclasspath"), api, QStringLiteral("-d"), classes}
                                       + input.sources,
                                   &exitCode, folder, control, options);
    if (exitCode != 0)
        throw KarventoError(phoneCompileErrorMessage(output));
    return classes;
}

QStringList shrinkRules()
{
    return {
        QStringLiteral("-microedition"),
        QStringLiteral("-dontusemixedcaseclassnames"),
        QStringLiteral("-repackageclasses ''"),
        QStringLiteral("-allowaccessmodification"),
        QStringLiteral("-overloadaggressively"),
        QStringLiteral("-optimizationpasses 3"),
        QStringLiteral("-dontnote"),
        // The phone starts the MIDlet by the name in MIDlet-1; the canvas
        // loads each level as Class.forName("Etap" + K).newInstance().
        QStringLiteral("-keep public class qorn"),
        QStringLiteral("-keep public class * extends GameLevel { public <init>(); }"),
        // qorn makes the shell's canvas as Class.forName("GameShell").newInstance().
        QStringLiteral("-keep public class GameShell { public <init>(); *** shellScreen; *** best; }"),
        // The canvas is handed the variables the display shows by Class.forName("HudVariables").newInstance().
        QStringLiteral("-keep class HudVariables { public <init>(); }"),
        // Platformer rules and platform maps arrive by Class.forName("PlatformerRules").newInstance().
        QStringLiteral("-keep class PlatformerRules { public <init>(); }"),
        // The headless runner and its tests drive the canvas and read the
        // level's state by these names.
        QStringLiteral("-keep public class MyGameCanvas { public <init>(qorn); public void step(); public void render(); "
                       "*** lev; *** gameOver; *** current; }"),
        QStringLiteral("-keepclassmembers class GameLevel { *** obtime; *** life; *** score; *** speed; *** control; "
                       "*** delraspx; *** delraspy; *** obj; *** gr_obj; *** kol_obj; *** objtip; *** maps; }"),
    };
}

PhoneBuild buildPhoneGame(const QString& projectDir, const ProgramFolder& folder, const ProjectSettings& settings,
                          const GameFiles& game, const BuildControl* control, const PhoneBuildOptions& options)
{
    const MidletSuite suite = midletSuite(settings);
    checkMidletSuite(suite);
    const ProjectFolder project(projectDir);
    if (!suite.icon.isEmpty() && !QFileInfo(QDir(project.res()).filePath(suite.icon)).isFile())
        throw KarventoError(QStringLiteral("Значок игры «%1» не найден в папке «%2»: выберите его снова в «Настройках игры».")
                                .arg(suite.icon, project.res()));
    const QString bin = project.bin();
    const QString jarPath = QDir(bin).filePath(jarFileName(suite));
    const QString jadPath = QDir(bin).filePath(jadFileName(suite));
    refuseLinkedOutputs({bin, jarPath, jadPath});

    const QString proguard =
        options.shrink ? findTool(QStringLiteral("proguard"), QStringLiteral("proguard-cli")) : QString();
    if (control)
        control->enterStage(QStringLiteral("Компиляция"));
    const QString classes = compileForPhone(projectDir, folder, game.sources, control, options);
    QStringList resources = game.resources;
    if (!suite.icon.isEmpty())
        resources.append(suite.icon);

    PhoneBuild result;
    result.unshrunkJarSize = packGame(suite, classes, project.res(), resources).size();

    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw KarventoError(QStringLiteral("Не удалось создать временную папку для сборки игры."));
    QString packed = classes;
    if (options.shrink) {
        packed = scratch.filePath(QStringLiteral("shrunk"));
        QStringList config{QStringLiteral("-injars ") + proguardPath(classes),
                           QStringLiteral("-outjars ") + proguardPath(packed),
                           QStringLiteral("-libraryjars ") + proguardPath(phoneApiJar(folder))};
        config += shrinkRules();
        const QString configFile = scratch.filePath(QStringLiteral("shrink.pro"));
        {
            QFile file(configFile);
            const QByteArray text = config.join(QLatin1Char('\n')).toUtf8() + '\n';
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
                throw KarventoError(QStringLiteral("Не удалось записать настройки сжатия «%1».").arg(configFile));
        }
        if (control)
            control->enterStage(QStringLiteral("Сжатие"));
        // The remembered results belong to the warm path: the other one runs
        // every tool as it always did.
        ShrinkMemory& memory = ShrinkMemory::forThisProgram();
        const QByteArray digest =
            options.warmToolchain ? ShrinkMemory::digest(classes, phoneApiJar(folder)) : QByteArray();
        if (digest.isEmpty() || !memory.recall(digest, packed)) {
            int exitCode = 0;
            const QString output = runPhoneTool(WarmToolchain::Tool::Shrinker, proguard,
                                                {QLatin1Char('@') + configFile}, &exitCode, folder, control, options);
            if (exitCode != 0) {
                const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
                throw KarventoError(QStringLiteral("Игру не удалось сжать (ProGuard). Сообщение:\n%1")
                                        .arg(lines.mid(qMax(0, lines.size() - 15)).join(QLatin1Char('\n'))));
            }
            if (!digest.isEmpty())
                memory.remember(digest, packed);
        }
    }

    if (control)
        control->enterStage(QStringLiteral("Упаковка"));
    const QByteArray jar = packGame(suite, packed, project.res(), resources);
    const QByteArray jad = jadText(suite, jarFileName(suite), jar.size());
    if (!QDir().mkpath(bin))
        throw KarventoError(QStringLiteral("Не удалось создать папку «%1».").arg(bin));
    StagedFileSet files;
    files.stage(jarPath, jar);
    files.stage(jadPath, jad);
    // The last moment a cancel keeps the old JAR and JAD whole.
    if (control)
        control->throwIfCancelled();
    files.commit();
    result.jar = jarPath;
    result.jarSize = jar.size();
    result.jad = jadPath;
    result.jadSize = jad.size();
    return result;
}

} // namespace karvento
