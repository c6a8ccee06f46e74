// The window's seams: how it asks for a file, asks a Да/Нет question and tells
// something that needs no answer. The window holds each as a function, so
// that tests answer in place of the user.
#pragma once

#include "model/ui/questions.h"

#include <QString>
#include <functional>

class QWidget;

namespace karvento {

struct FileRequest {
    enum Kind { Open, Save } kind = Open;
    QString caption;
    QString folder;
    QString filter;        // Qt filter string, empty for none
    QString defaultSuffix; // without the dot
};
using FileChooser = std::function<QString(QWidget* parent, const FileRequest& request)>;
QString chooseFileWithDialog(QWidget* parent, const FileRequest& request);

// A Да/Нет question; true for "Да".
using YesNoQuestion = std::function<bool(QWidget* parent, const QString& question)>;
// «Восстановить …?» after a crash: "Да" by default.
bool askRestoreWithMessageBox(QWidget* parent, const QString& question);
// «Проект содержит код, созданный не в редакторе … Запустить?» before the
// game of a project from elsewhere is compiled and run: "Нет" by default.
bool askForeignCodeWithMessageBox(QWidget* parent, const QString& question);
// «В папке … уже есть проект. Заменить его …?» before "Новый" overwrites one: "Нет" by default.
bool askReplaceProjectWithMessageBox(QWidget* parent, const QString& question);

// «Идёт сборка. Остановить её?» before another project replaces the one a
// build runs for, or the window closes: "Нет" by default.
bool askStopBuildWithMessageBox(QWidget* parent, const QString& question);

// «Отдельными объектами» (Yes), «Слить слои» (No) or «Отмена» for a Tiled
// map of several tile layers: "Отдельными объектами" by default.
Answer askLayerMergeWithMessageBox(QWidget* parent, const QString& question);

// A message that needs no answer ("Собрать для телефона" tells where the files are).
using Notice = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
void showNoticeWithMessageBox(QWidget* parent, const QString& title, const QString& text);

// Every seam of the window in one place, shared by its commands.
struct WindowSeams {
    FileChooser chooseFile = chooseFileWithDialog;
    YesNoCancelQuestion askYesNoCancel = askYesNoCancelWithMessageBox;
    YesNoCancelQuestion askLayerMerge = askLayerMergeWithMessageBox;
    YesNoQuestion askRestore = askRestoreWithMessageBox;
    YesNoQuestion askForeignCode = askForeignCodeWithMessageBox;
    YesNoQuestion askReplaceProject = askReplaceProjectWithMessageBox;
    YesNoQuestion askStopBuild = askStopBuildWithMessageBox;
    Notice notice = showNoticeWithMessageBox;
};

} // namespace karvento
