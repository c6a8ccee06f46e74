/*
 * Translates a value typed with Russian words into the Java expression the game uses.
 * translateValue first cuts the text into tokens, trying signs, numbers, variable names, fixed
 * words and object tokens in that order. ArrangementCheck then walks the tokens by a small grammar
 * and refuses what Java could not read or what divides by a constant zero. Only after that are the
 * Java pieces joined into one string. Every refusal is a KarventoError that quotes the typed
 * value. The word tables also feed isValueWord and translatedTokenPattern, so a new entry reaches
 * all three.
 */
#include "events/value_translation.h"

#include "events/game_variable_words.h"
#include "model/errors.h"
#include "files/line_file.h"

#include <QRegularExpression>

#include <array>
#include <limits>
#include <vector>

namespace karvento {

namespace {

// Both strings are fixed text; typed is UTF-8 and is decoded once by typedWords() before it is
// compared.
struct WordToken {
    const char* typed;
    const char* java;
};

// Words are matched exactly, letter case included.
const std::array<WordToken, 11> words{{
    {"часы", "obtime_hour"},
    {"минуты", "obtime_minute"},
    {"секунды", "obtime_second"},
    {"сотые", "obtime_hundred"},
    {"скорость", "speed"},
    {"жизни", "life"},
    {"высота", "height"},
    {"ширина", "width"},
    {"сум_объекты", "nobject"},
    {"уровень", "level"},
    {"число", "number"},
}};

// Followed in the typed text by the object number (one digit) and "]".
struct ObjectToken {
    // typed ends just before the object's digit, and that digit goes between javaBefore and
    // javaAfter: "Yn[объект3]" becomes "raspyobd[3]".
    const char* typed;
    const char* javaBefore;
    const char* javaAfter;
};

const std::array<ObjectToken, 4> objectTokens{{
    {"Х[объект", "obj[", "].getX()"}, // Cyrillic Ha
    {"Y[объект", "obj[", "].getY()"},
    {"Xn[объект", "raspxobd[", "]"},
    {"Yn[объект", "raspyobd[", "]"},
}};

// The typed forms decoded once: the loop below tries them at every position.
const QStringList& typedWords()
{
    static const QStringList decoded = [] {
        QStringList list;
        for (const WordToken& word : words)
            list.append(QString::fromUtf8(word.typed));
        return list;
    }();
    return decoded;
}

// Kept in step with objectTokens by index, like typedWords() with words.
const QStringList& typedObjectTokens()
{
    static const QStringList decoded = [] {
        QStringList list;
        for (const ObjectToken& token : objectTokens)
            list.append(QString::fromUtf8(token.typed));
        return list;
    }();
    return decoded;
}

// A character added here needs its own case in signKind(), which takes whatever it does not know
// for a closing bracket.
bool isSign(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'/' || u == u'*' || u == u'-' || u == u'+' || u == u'(' || u == u')';
}

// The part of the text from position that the error message names: up to the
// next space or arithmetic sign, so "abs(5)" is reported as "abs".
QString partAt(const QString& text, qsizetype pos)
{
    // Starting one past pos keeps the part from being empty, even when the character at pos is
    // itself a space or a sign.
    qsizetype end = pos + 1;
    while (end < text.size() && !text.at(end).isSpace() && !isSign(text.at(end)))
        ++end;
    return text.mid(pos, end - pos);
}

// For a piece that cannot be recognised at all. A given why replaces the general list of what may
// be written.
[[noreturn]] void refuse(const QString& typed, const QString& part, const QString& why = QString())
{
    QString message =
        QStringLiteral("Не удаётся перевести значение «%1»: непонятно «%2».").arg(briefQuote(typed), briefQuote(part));
    if (!why.isEmpty())
        message += QLatin1Char(' ') + why;
    else
        message += QStringLiteral(" Можно писать имена переменных игры, цифры, знаки + - * / ( ) и слова часы, "
                                  "минуты, секунды, сотые, скорость, жизни, высота, ширина, сум_объекты, уровень, "
                                  "число, Х[объект1], Y[объект1], Xn[объект1], Yn[объект1].");
    throw KarventoError(message);
}

// One piece of a typed value: a number, a word or object token (an operand),
// or a sign, with where it stands in the typed text.
struct Token {
    enum Kind { Operand, Plus, Minus, Times, Divide, Open, Close } kind;
    QString typed;
    QString java;
    // False for words, variables and object tokens, whose values exist only in the running game.
    bool constant = false;
    qint32 value = 0; // of a constant operand
};

Token::Kind signKind(QChar c)
{
    switch (c.unicode()) {
    case u'+':
        return Token::Plus;
    case u'-':
        return Token::Minus;
    case u'*':
        return Token::Times;
    case u'/':
        return Token::Divide;
    case u'(':
        return Token::Open;
    default:
        return Token::Close;
    }
}

// For values whose pieces are each understood but are badly ordered, too large or divide by zero;
// what completes the sentence.
[[noreturn]] void refuseArrangement(const QString& typed, const QString& what)
{
    throw KarventoError(QStringLiteral("Значение «%1» записано неверно: %2").arg(briefQuote(typed), what));
}

QString quoted(const QString& part) { return QStringLiteral("«") + briefQuote(part) + QStringLiteral("»"); }

// Checks the arrangement of the pieces as the game's Java will read them, so
// that a value either compiles or is refused here with what is wrong:
//   value = term {(+|-) term}, term = factor {(*|/) factor},
//   factor = (+|-) factor | operand | "(" value ")".
// Constant parts are worked out as Java does (32-bit, wrapping), so that a
// division by a constant zero is caught.
class ArrangementCheck {
public:
    // Keeps references only, so the text and the tokens must outlive the check; translateValue
    // uses it as a temporary within one statement.
    ArrangementCheck(const QString& typed, const std::vector<Token>& tokens) : typed_(typed), tokens_(tokens) {}

    // Reads one complete value and then requires that no token is left. In "5 жизни" value() stops
    // after the 5 with at_ at 1, and the message names both neighbours. At least one token has
    // been read by then, so at_ - 1 is a valid index.
    void run()
    {
        // Blank text gives no tokens and passes; factor() depends on this return, since it takes
        // tokens_.back() when the tokens run out.
        if (tokens_.empty())
            return;
        value();
        if (at_ < tokens_.size()) {
            // Only a closing bracket or an operand right after a complete value can stop it.
            const Token& t = tokens_[at_];
            if (t.kind == Token::Close)
                refuseArrangement(typed_, QStringLiteral("лишняя закрывающая скобка «)»."));
            refuseArrangement(typed_, QStringLiteral("между %1 и %2 нет знака действия (+ - * /).")
                                          .arg(quoted(tokens_[at_ - 1].typed), quoted(t.typed)));
        }
    }

private:
    // What is known of a part of the expression. Without constant the value means nothing and must
    // not be used.
    struct Part {
        bool constant = false;
        qint32 value = 0;
    };

    // False at the end of the tokens as well, so the loops need no bounds test of their own.
    bool next(Token::Kind kind) const { return at_ < tokens_.size() && tokens_[at_].kind == kind; }

    // Works from left to right as Java does: "10 - 3 - 2" goes through 7 to 5.
    Part value()
    {
        Part left = term();
        while (next(Token::Plus) || next(Token::Minus)) {
            const bool plus = tokens_[at_++].kind == Token::Plus;
            const Part right = term();
            left = combine(left, right, [plus](qint64 a, qint64 b) { return plus ? a + b : a - b; });
        }
        return left;
    }

    Part term()
    {
        Part left = factor();
        while (next(Token::Times) || next(Token::Divide)) {
            const bool times = tokens_[at_++].kind == Token::Times;
            const Part right = factor();
            // Looks only at the right side, so "жизни/0" is refused although жизни is unknown, and
            // so is "8/(3-3)". "8/жизни" passes. The test stands before combine(), which would
            // otherwise carry out the division.
            if (!times && right.constant && right.value == 0)
                refuseArrangement(typed_, QStringLiteral("деление на ноль: в игре такое значение не вычислить."));
            left = combine(left, right, [times](qint64 a, qint64 b) {
                // Java's int division: the minimum divided by -1 stays the minimum.
                if (!times && b == -1)
                    return -a;
                return times ? a * b : a / b;
            });
        }
        return left;
    }

    // Takes one operand, one bracketed value or a signed factor, and moves at_ past it. Anything
    // else that stands here is refused with a message that depends on what came before.
    Part factor()
    {
        // Reached when the text ends after a sign or an opening bracket, as in "5+".
        if (at_ >= tokens_.size()) {
            const Token& last = tokens_.back();
            refuseArrangement(typed_, QStringLiteral("после %1 не хватает числа, слова или скобки.").arg(quoted(last.typed)));
        }
        const Token& t = tokens_[at_];
        switch (t.kind) {
        case Token::Plus:
        case Token::Minus: {
            ++at_;
            // Calling itself allows several signs in a row and binds them tighter than * and /:
            // "-7/2" is worked out as (-7)/2. The minus is computed as 0 - inner.
            const Part inner = factor();
            return t.kind == Token::Minus ? combine(Part{true, 0}, inner, [](qint64 a, qint64 b) { return a - b; })
                                          : inner;
        }
        case Token::Operand:
            ++at_;
            return {t.constant, t.value};
        case Token::Open: {
            ++at_;
            // Caught before value(), which would only report that something is missing after the
            // bracket.
            if (next(Token::Close))
                refuseArrangement(typed_, QStringLiteral("в скобках «()» нет значения."));
            const Part inner = value();
            // value() stops at the first token it cannot use. If that is not the closing bracket,
            // either the text has ended, as in "(5", or two values stand side by side, as in "(5
            // жизни)".
            if (!next(Token::Close)) {
                if (at_ >= tokens_.size())
                    refuseArrangement(typed_, QStringLiteral("скобка «(» не закрыта: не хватает «)»."));
                refuseArrangement(typed_, QStringLiteral("между %1 и %2 нет знака действия (+ - * /).")
                                              .arg(quoted(tokens_[at_ - 1].typed), quoted(tokens_[at_].typed)));
            }
            ++at_;
            return inner;
        }
        case Token::Close:
            if (at_ == 0)
                refuseArrangement(typed_, QStringLiteral("лишняя закрывающая скобка «)»."));
            refuseArrangement(typed_, QStringLiteral("после %1 не хватает числа, слова или скобки.")
                                          .arg(quoted(tokens_[at_ - 1].typed)));
        case Token::Times:
        case Token::Divide:
            // "*5" gets the first message and "5+*3" the second, naming + and *.
            if (at_ == 0)
                refuseArrangement(typed_, QStringLiteral("значение не может начинаться со знака %1.").arg(quoted(t.typed)));
            refuseArrangement(typed_, QStringLiteral("после %1 не может стоять %2.")
                                          .arg(quoted(tokens_[at_ - 1].typed), quoted(t.typed)));
        }
        return {};
    }

    // The result is known only if both sides are. The operation runs in 64 bits, where no sum or
    // product of two 32-bit numbers overflows, and then the low 32 bits are kept. So 65536*65536
    // counts as 0, as in Java, and "5/(65536*65536)" is refused as a division by zero.
    template <typename Operation>
    static Part combine(Part a, Part b, Operation operation)
    {
        if (!a.constant || !b.constant)
            return {};
        return {true, static_cast<qint32>(static_cast<quint32>(operation(a.value, b.value)))};
    }

    const QString& typed_;
    const std::vector<Token>& tokens_;
    // Index of the next unread token; it only moves forward.
    size_t at_ = 0;
};

} // namespace

// "010 * (Y[объект2] - 5)" comes out as "10*(obj[2].getY()-5)". Only plain spaces are skipped
// between pieces; a tab, for example, is refused.
QString translateValue(const QString& typed)
{
    // Comes first because it also limits how deep the recursive check below can go on nested
    // brackets.
    if (typed.size() > maxValueLength)
        throw KarventoError(QStringLiteral("Значение длиннее %1 знаков: сократите его.").arg(maxValueLength));
    const QString bad = firstNonWindows1251(typed);
    if (!bad.isEmpty())
        refuse(typed, bad, QStringLiteral("Этот знак нельзя сохранить в проекте."));

    std::vector<Token> tokens;
    qsizetype pos = 0;
    while (pos < typed.size()) {
        const QChar c = typed.at(pos);
        if (c == QLatin1Char(' ')) {
            ++pos;
            continue;
        }
        if (isSign(c)) {
            tokens.push_back({signKind(c), QString(c), QString(c)});
            ++pos;
            continue;
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            qsizetype end = pos;
            while (end < typed.size() && typed.at(end) >= QLatin1Char('0') && typed.at(end) <= QLatin1Char('9'))
                ++end;
            const QString digits = typed.mid(pos, end - pos);
            // Java reads a leading zero as an octal number ("010" is eight), so
            // the zeros go; the number is what the user sees.
            qsizetype first = 0;
            // The last digit always stays, so "007" becomes "7" and "000" becomes "0".
            while (first + 1 < digits.size() && digits.at(first) == QLatin1Char('0'))
                ++first;
            const QString java = digits.mid(first);
            bool ok = false;
            // Without leading zeros, more than ten digits are above the limit in any case and are
            // not parsed, which leaves ok false. Ten digits may still be too many, as in
            // 2147483648, and the comparison below catches that.
            const qint64 value = java.size() <= 10 ? java.toLongLong(&ok) : 0;
            if (!ok || value > std::numeric_limits<qint32>::max())
                refuseArrangement(typed, QStringLiteral("число %1 больше наибольшего, 2147483647.").arg(quoted(digits)));
            // The digits are kept as typed for the messages, and the shortened form is what goes
            // into the Java text.
            Token number{Token::Operand, digits, java};
            number.constant = true;
            number.value = static_cast<qint32>(value);
            tokens.push_back(number);
            pos = end;
            continue;
        }
        // A variable's name is a whole run of letters, digits and "_".
        if (c.isLetter()) {
            qsizetype end = pos;
            while (end < typed.size() && (typed.at(end).isLetterOrNumber() || typed.at(end) == QLatin1Char('_')))
                ++end;
            const QString name = typed.mid(pos, end - pos);
            // Comparing the whole run before the fixed words means that a known variable
            // «уровень2» is not cut into уровень and 2. When the run is not a known name, pos has
            // not moved and the tables below are tried.
            if (knownVariableNames().contains(name)) {
                tokens.push_back({Token::Operand, name, knownVariableJava(name)});
                pos = end;
                continue;
            }
        }
        bool matched = false;
        const QStringView rest = QStringView(typed).mid(pos);
        for (size_t i = 0; i < words.size(); ++i) {
            const QString& w = typedWords().at(i);
            // Only the beginning has to match, so "жизниуровень" yields two operands, which the
            // arrangement check then refuses. No word in the table begins another, so their order
            // does not affect the match.
            if (rest.startsWith(w)) {
                tokens.push_back({Token::Operand, w, QLatin1String(words[i].java)});
                pos += w.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        for (size_t i = 0; i < objectTokens.size(); ++i) {
            const ObjectToken& token = objectTokens[i];
            const QString& t = typedObjectTokens().at(i);
            if (!rest.startsWith(t))
                continue;
            const qsizetype digitAt = pos + t.size();
            // Past the end of the text both characters are null, which fails the test below like
            // any wrong character. A space before the digit fails it too.
            const QChar digit = digitAt < typed.size() ? typed.at(digitAt) : QChar();
            const QChar closing = digitAt + 1 < typed.size() ? typed.at(digitAt + 1) : QChar();
            // Only one character names the object, so a second digit would be
            // swallowed as the closing bracket; refuse rather than guess.
            if (digit < QLatin1Char('1') || digit > QLatin1Char('9') || closing != QLatin1Char(']'))
                refuse(typed, partAt(typed, pos),
                       QStringLiteral("После «%1» нужен номер объекта от 1 до 9 и «]».").arg(t));
            tokens.push_back({Token::Operand, typed.mid(pos, t.size() + 2),
                              QLatin1String(token.javaBefore) + digit + QLatin1String(token.javaAfter)});
            // Skips the token's text, the digit and the closing bracket.
            pos = digitAt + 2;
            matched = true;
            break;
        }
        if (!matched)
            refuse(typed, partAt(typed, pos));
    }

    // Must pass before the pieces are joined without spaces: once it has, no two operands are
    // neighbours that could run together into one word or number.
    ArrangementCheck(typed, tokens).run();

    QString java;
    for (const Token& t : tokens) {
        // "5 - -3" must not come out as "5--3", which Java reads as a decrement.
        if (!java.isEmpty() && (t.kind == Token::Plus || t.kind == Token::Minus) && java.back() == t.java.front())
            java += QLatin1Char(' ');
        java += t.java;
    }
    return java;
}

// True for a fixed word and for the part of an object token before its bracket, such as "Xn".
// These are names translateValue already gives a meaning of its own.
bool isValueWord(const QString& name)
{
    if (typedWords().contains(name))
        return true;
    for (const QString& token : typedObjectTokens())
        if (token.startsWith(name + QLatin1Char('[')) || token == name)
            return true;
    return false;
}

// A pattern for one piece of translated text, with digits and signs matched one character at a
// time, so a whole value needs it repeated. It is built once, on the first call.
const QString& translatedTokenPattern()
{
    static const QString pattern = [] {
        // A space keeps "- -" and "+ +" apart (translateValue writes it there).
        QStringList alternatives{QStringLiteral("[0-9+*/() -]")};
        for (const WordToken& word : words)
            alternatives.append(QRegularExpression::escape(QLatin1String(word.java)));
        for (const ObjectToken& token : objectTokens)
            alternatives.append(QRegularExpression::escape(QLatin1String(token.javaBefore)) + QStringLiteral("[1-9]")
                                + QRegularExpression::escape(QLatin1String(token.javaAfter)));
        // Joined in unescaped, as it is already a pattern and not plain text.
        alternatives.append(variableJavaPattern());
        return QStringLiteral("(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
    }();
    return pattern;
}

} // namespace karvento
