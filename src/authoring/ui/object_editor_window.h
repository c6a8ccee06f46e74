// What the three object editor windows share: they know whether they hold
// unsaved changes, and closing them asks «Сохранить изменения в объекте …?».
#pragma once

#include "model/ui/questions.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

namespace karvento {

class ObjectEditorWindow : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    void setYesNoCancelQuestion(YesNoCancelQuestion question) { ask_ = std::move(question); }
    bool hasUnsavedChanges() const;
    // The object's file name, or «новый объект» before the first save or open.
    QString objectFileName() const;

    // Closing with the window's close button or Escape asks first; "Отмена"
    // (or a save that did not happen) keeps the window open. QDialog turns its
    // close button into reject(), so this is the one place that asks.
    void reject() override;

protected:
    // What saving would write now (editorContent of the window's editor).
    virtual QByteArray currentContent() const = 0;
    // "Сохранить" with its dialog; true when the object was saved.
    virtual bool saveWithDialog() = 0;
    // After a save or an open of path: what the editor holds counts as saved.
    void markSaved(const QString& path);

private:
    bool settleUnsavedChanges();

    YesNoCancelQuestion ask_ = askYesNoCancelWithMessageBox;
    QByteArray saved_;
    QString fileName_;
};

} // namespace karvento
