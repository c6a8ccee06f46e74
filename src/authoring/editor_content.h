// What an object editor would save, as bytes: an editor holds unsaved changes
// when this differs from what it held at its last save or open. Empty without
// a picture, since such an editor has nothing to save.
#pragma once

#include <QByteArray>

namespace karvento {

class BackgroundEditor;
class ActiveEditor;
class IndicatorEditor;

QByteArray editorContent(const BackgroundEditor& editor);
QByteArray editorContent(const ActiveEditor& editor);
QByteArray editorContent(const IndicatorEditor& editor);

} // namespace karvento
