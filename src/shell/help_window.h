// «Справка» > «Руководство»: the guide (docs/guide.md, built into the program
// and copied into the README) in a text browser beside the main window, with
// its contents on the left and a search field above it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace karvento {

// The guide's Markdown as the program carries it.
QString guideText();

// The guide's contents: its sections («### …») and under each the titles of
// its numbered steps («1. **Проект.** …»), in order.
struct GuideHeading {
    QString title;
    QStringList steps;
};
QList<GuideHeading> guideContents(const QString& markdown);

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }
    QTreeWidget* contents() const { return contents_; }
    QLineEdit* searchField() const { return search_; }
    QLabel* searchResult() const { return searchResult_; }

    // The next (or previous) place of the search field's text after the
    // cursor, round past the end; false when the guide does not hold it.
    bool findNext(bool backward = false);

private:
    void showHeading(QTreeWidgetItem* item);
    void markMatches();

    QTextBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* searchResult_ = nullptr;
};

} // namespace karvento
