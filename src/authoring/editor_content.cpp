#include "authoring/editor_content.h"

#include "authoring/active_editor.h"
#include "authoring/background_editor.h"
#include "authoring/indicator_editor.h"
#include "formats/oba_format.h"
#include "formats/obf_format.h"
#include "formats/obl_format.h"

#include <QFileInfo>

namespace karvento {

namespace {
// The picture is named by its file: the object file holds only its name, and
// a picture taken from another file is a change as well.
QByteArray withPicture(const QString& picturePath, const QByteArray& objectBytes)
{
    return QFileInfo(picturePath).absoluteFilePath().toUtf8() + '\n' + objectBytes;
}
} // namespace

QByteArray editorContent(const BackgroundEditor& editor)
{
    if (!editor.hasPicture())
        return QByteArray();
    return withPicture(editor.picturePath(), obfBytes(editor.toObf(QFileInfo(editor.picturePath()).fileName())));
}

QByteArray editorContent(const ActiveEditor& editor)
{
    if (!editor.hasPicture())
        return QByteArray();
    return withPicture(editor.picturePath(), obaBytes(editor.toOba(QFileInfo(editor.picturePath()).fileName())));
}

QByteArray editorContent(const IndicatorEditor& editor)
{
    if (!editor.hasPicture())
        return QByteArray();
    return withPicture(editor.picturePath(), oblBytes(editor.toObl()));
}

} // namespace karvento
