// «Справка» > «Руководство»: the guide (docs/guide.md, built into the program
// and copied into the README) in a text browser beside the main window.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace karvento {

// The guide's Markdown as the program carries it.
QString guideText();

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace karvento
