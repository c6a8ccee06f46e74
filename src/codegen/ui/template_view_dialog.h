// A template's text to read, not to change, opened from the error list at the
// line a compile problem points at. The program's own templates must stay as
// shipped, and a project's kept template is the user's to edit in an editor
// of their choice; here it is only looked at.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

namespace karvento {

class TemplateViewDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateViewDialog(QWidget* parent = nullptr);

    // The file (Windows-1251, as the templates are) with its line (1-based)
    // marked and scrolled into view; read again each time, since the user may
    // have edited it since.
    void showFile(const QString& path, int line);

    QString file() const { return file_; }
    int line() const { return line_; }
    QPlainTextEdit* text() const { return text_; }
    QLabel* placeLabel() const { return place_; }

private:
    QString file_;
    int line_ = 0;
    QLabel* place_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

} // namespace karvento
