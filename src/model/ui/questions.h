// The questions the window and the editor windows ask before something could
// be lost («Сохранить изменения …?», «Заменить …?»): "Да", "Нет", "Отмена".
// Windows keep the question as a function so that tests can answer it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace karvento {

enum class Answer { Yes, No, Cancel };
using YesNoCancelQuestion = std::function<Answer(QWidget* parent, const QString& question)>;
// The message box; Escape and closing it are "Отмена".
Answer askYesNoCancelWithMessageBox(QWidget* parent, const QString& question);

} // namespace karvento
