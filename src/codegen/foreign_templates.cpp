#include "codegen/foreign_templates.h"

#include "codegen/hud_layout_class.h"
#include "codegen/sound_resources.h"
#include "codegen/template_versions.h"
#include "model/capacities.h"
#include "model/errors.h"
#include "files/capped_read.h"
#include "files/line_file.h"
#include "files/program_folder.h"
#include "files/project_folder.h"
#include "files/user_folder_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace karvento {

namespace {

// Far above any template; a bigger file is nobody's template.
constexpr qint64 maxTemplateBytes = 4 * 1024 * 1024;

// The bytes without CR, or a null array when the file cannot be read whole.
QByteArray textOf(const QString& path)
{
    // Never a blocking open: a FIFO planted in src must not hang the check.
    QByteArray bytes;
    try {
        bytes = readCheckedFile(path, maxTemplateBytes, QStringLiteral("файл"));
    } catch (const KarventoError&) {
        return QByteArray();
    }
    bytes.replace("\r", "");
    // An empty file is read as an empty, not a null, array.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

} // namespace

QStringList foreignTemplateCopies(const QString& projectDir, const ProgramFolder& folder)
{
    QStringList foreign;
    const QDir src(ProjectFolder(projectDir).src());
    for (const QString& name : keptTemplateNames()) {
        const QString path = src.filePath(name);
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            continue;
        const QByteArray copy = textOf(path);
        const bool ours = !copy.isNull()
            && (classifyTemplateCopy(name, copy) != TemplateCopy::Edited || copy == textOf(folder.draftFile(name)));
        if (!ours)
            foreign.append(QStringLiteral("src/") + name);
    }
    return foreign;
}

QStringList foreignSourceFiles(const QString& projectDir)
{
    static const QRegularExpression levelFile(QStringLiteral("\\AEtap(0|[1-9][0-9]?)(data)?\\.java\\z"));
    QStringList foreign;
    const QDir src(ProjectFolder(projectDir).src());
    // Links too, dangling ones included: a compiler would follow them.
    for (const QString& name : src.entryList({QStringLiteral("*.java")}, QDir::Files | QDir::System | QDir::Hidden,
                                             QDir::Name)) {
        // Written anew or removed by every conversion, as the settings say.
        if (name == hudLayoutFileName || name == soundsClassFileName || name == gameShellFileName
            || keptTemplateNames().contains(name))
            continue;
        const QRegularExpressionMatch m = levelFile.match(name);
        if (m.hasMatch() && m.captured(1).toInt() < capacity::levels)
            continue;
        foreign.append(name);
    }
    return foreign;
}

bool isUneditedShippedTemplate(const QString& relativePath, const QByteArray& bytes)
{
    const QString draft = QStringLiteral("draft/");
    if (!relativePath.startsWith(draft))
        return false;
    const QString name = relativePath.mid(draft.size());
    return isKeptTemplate(name) && classifyTemplateCopy(name, bytes) != TemplateCopy::Edited;
}

QStringList changedProgramTemplateNotices(const QString& projectDir, const ProgramFolder& folder,
                                          const QStringList& draftNames)
{
    const ShippedRecord record = readShippedRecord(folder.root());
    QStringList notices;
    for (const QString& name : draftNames) {
        const QString path = folder.draftFile(name);
        const QString relative = QStringLiteral("draft/") + name;
        // Only a folder that follows a package has templates of the user's
        // beside the package's; elsewhere the whole folder is theirs.
        bool changed = record.copies.contains(relative) && changedByUser(folder.root(), relative);
        if (changed && isKeptTemplate(name)) {
            const QByteArray text = textOf(path);
            // The project converts with the program folder's copy only when it holds that copy.
            const QByteArray projectCopy = textOf(QDir(ProjectFolder(projectDir).src()).filePath(name));
            changed = !text.isNull() && text == projectCopy && classifyTemplateCopy(name, text) == TemplateCopy::Edited;
        }
        if (!changed)
            continue;
        // Every version of a kept template is known; of the others only what
        // the package put in the folder, and a folder an earlier Karvento filled
        // without a record may hold its unchanged copy.
        const QString what = isKeptTemplate(name)
            ? QStringLiteral("не совпадает ни с одной версией шаблона, выпущенной Karvento")
            : QStringLiteral("не тот, что выпущен с этой версией Karvento");
        notices.append(QStringLiteral("Шаблон «%1» %2: он оставлен как есть как ваш, и игра сделана по нему. "
                                      "Обновления Karvento его не заменяют; чтобы получить шаблон этой версии, "
                                      "удалите или переименуйте файл и запустите Karvento снова.")
                           .arg(path, what));
    }
    return notices;
}

} // namespace karvento
