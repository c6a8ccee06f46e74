/*
 * Edits an expression token by token: insertion happens at the cursor, while deletion works from
 * the end of the text. The text is translated only on request, and a refusal comes back as a
 * message in the result.
 */
#include "events/expression_builder.h"

#include "events/value_translation.h"
#include "model/errors.h"

#include <algorithm>

namespace karvento {

namespace {

bool isSign(QChar c)
{
    return QStringView(u"+-*/()").contains(c);
}

// ASCII digits only; QChar's own isDigit accepts those of other scripts too.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

ExpressionBuilder::ExpressionBuilder(const QString& text, const QStringList& knownTokens)
    : text_(text)
    , cursor_(text.size())
    , knownTokens_(knownTokens)
{
    // Every text ends with an empty string, so an empty token would match while removing nothing.
    knownTokens_.removeAll(QString());
    // The longest match wins, so "Xn[объект1]" is not taken for a shorter token it ends with.
    std::stable_sort(knownTokens_.begin(), knownTokens_.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

void ExpressionBuilder::setText(const QString& text, qsizetype cursor)
{
    text_ = text;
    cursor_ = std::clamp<qsizetype>(cursor, 0, text_.size());
}

void ExpressionBuilder::insertToken(const QString& token)
{
    if (token.isEmpty())
        return;
    // Inserting "X" at position 1 of "1+2" gives "1 X +2" with the cursor at 4, just before the
    // plus.
    QString piece = token;
    if (cursor_ > 0 && !text_.at(cursor_ - 1).isSpace())
        piece.prepend(QLatin1Char(' '));
    const bool touchesNext = cursor_ < text_.size() && !text_.at(cursor_).isSpace();
    if (touchesNext)
        piece.append(QLatin1Char(' '));
    text_.insert(cursor_, piece);
    // After the token, past the blank that separates it from what follows.
    cursor_ += piece.size();
}

void ExpressionBuilder::deleteLastToken()
{
    qsizetype end = text_.size();
    while (end > 0 && text_.at(end - 1).isSpace())
        --end;
    const QStringView kept = QStringView(text_).left(end);
    qsizetype start = end;
    for (const QString& token : knownTokens_) {
        if (kept.endsWith(token)) {
            start = end - token.size();
            break;
        }
    }
    // No known token matched. "12.5" loses its "5" first; the remaining "12." ends in neither
    // digit nor sign and goes as one word.
    if (start == end && end > 0) {
        const QChar last = text_.at(end - 1);
        if (isDigit(last)) {
            while (start > 0 && isDigit(text_.at(start - 1)))
                --start;
        } else if (isSign(last)) {
            start = end - 1;
        } else {
            while (start > 0 && !text_.at(start - 1).isSpace() && !isSign(text_.at(start - 1)))
                --start;
        }
    }
    while (start > 0 && text_.at(start - 1).isSpace())
        --start;
    text_.truncate(start);
    cursor_ = text_.size();
}

void ExpressionBuilder::clear()
{
    text_.clear();
    cursor_ = 0;
}

ExpressionTranslation ExpressionBuilder::translation() const
{
    ExpressionTranslation result;
    try {
        result.java = translateValue(text_);
        result.valid = true;
    } catch (const KarventoError& e) {
        // valid stays false and java empty; exceptions of other types pass through.
        result.error = e.message();
    }
    return result;
}

} // namespace karvento
