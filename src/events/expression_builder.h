// The state of the expression constructor: the text being built, where the
// next token goes, and what the text translates to.
#pragma once

#include <QString>
#include <QStringList>

namespace karvento {

// What the constructor shows under the field: the Java the value would be
// stored as, or the translation's own refusal.
struct ExpressionTranslation {
    bool valid = false;
    QString java;
    QString error;
};

class ExpressionBuilder {
public:
    // knownTokens are those of the lists: "delete the last token" takes off a
    // whole one ("Х[объект1]", "сум_объекты") rather than a letter.
    explicit ExpressionBuilder(const QString& text = QString(), const QStringList& knownTokens = QStringList());

    const QString& text() const { return text_; }
    qsizetype cursor() const { return cursor_; }
    // The user edited the field by hand; a cursor outside the text is clamped.
    void setText(const QString& text, qsizetype cursor);

    // Puts token at the cursor, a space either side where it would touch its
    // neighbour, and leaves the cursor after it.
    void insertToken(const QString& token);
    // Takes the last token off the end of the text (trailing blanks with it):
    // a known token, a run of digits, or else a word up to the previous blank
    // or sign. The cursor goes to the end.
    void deleteLastToken();
    void clear();

    ExpressionTranslation translation() const;

private:
    QString text_;
    qsizetype cursor_ = 0;
    QStringList knownTokens_; // longest first
};

} // namespace karvento
