/*
 * Translates a single message of the Java compilers into Russian by trying an ordered table of
 * regular expressions until one fits the whole message. The table is written as plain text pairs
 * and turned into compiled patterns on first use, which later calls share. russianCompilerMessage
 * strips the white space around the message and the kind in front of it, walks the compiled rows
 * and hands the first match to filled, which puts the quoted names into the Russian. Apart from
 * the patterns nothing outlives a call. A new wording therefore needs just a new row, placed
 * before a broader one that would also fit it.
 */
#include "codegen/compiler_messages.h"

#include <QRegularExpression>

#include <vector>

namespace karvento {

namespace {

// A message the compiler writes, as a pattern of the whole message, and its
// Russian, where %1, %2… stand for the pattern's captures. The first row that
// matches wins, so a particular wording comes before a general one.
struct MessageRow {
    // compiledRows anchors the pattern at both ends, so it has to cover the message to its last
    // character: an ending that may be absent is written as optional, as in "given types;?".
    // Brackets and dots that belong to the message's own wording need a backslash, as in
    // "token\(s\)". A capture is (\S+) where it holds no spaces and (.+) where it may: "The method
    // f(int, int) is undefined for the type Etap0" gives %1 = "f(int, int)" and %2 = "Etap0".
    const char* english;
    // A marker's number counts the capturing brackets of the pattern from the left; a group
    // written (?:...) is not counted. The markers may come in another order, repeat or be left
    // out: the row for lossy conversion uses %2 twice, the one for a unary operator puts %2 before
    // %1. As filled reads a single digit after the sign, a row can name captures 1 to 9, and a %
    // directly before a digit cannot stand as ordinary text.
    const char* russian;
};

// Collected from real compiles of broken sources with javac 17 (the preview)
// and ecj 3.32 at source level 1.3 (the phone build).
const MessageRow messageRows[] = {
    // javac
    {R"re(cannot find symbol)re", "Имя не найдено"},
    {R"re(symbol:\s+method (.+))re", "метод «%1»"},
    {R"re(symbol:\s+variable (.+))re", "переменная «%1»"},
    {R"re(symbol:\s+class (.+))re", "класс «%1»"},
    {R"re(class, interface, enum, or record expected|class, interface, or enum expected)re",
     "Здесь может начинаться только класс: похоже, лишняя закрывающая скобка «}» или код вне класса"},
    {R"re(<identifier> expected)re", "Здесь нужно имя"},
    {R"re(: or -> expected)re", "Здесь нужно «:»"},
    {R"re('(.+)' expected)re", "Здесь нужно «%1»"},
    {R"re(illegal start of expression)re", "Недопустимое начало выражения: проверьте, нет ли пропуска или лишнего знака"},
    {R"re(illegal start of type)re", "Недопустимое начало типа: проверьте, нет ли пропуска или лишнего знака"},
    {R"re(not a statement)re", "Это не команда: значение вычисляется, но никуда не записывается"},
    {R"re(reached end of file while parsing)re", "Файл кончился раньше времени: не хватает закрывающей скобки «}»"},
    {R"re(unclosed string literal)re", "Строка не закрыта кавычкой «\"»"},
    {R"re(unclosed character literal)re", "Символ не закрыт апострофом «'»: в апострофах пишется один символ, строка — в кавычках"},
    {R"re(unclosed comment)re", "Комментарий не закрыт: нет «*/»"},
    {R"re(illegal character: '(.+)')re", "Недопустимый знак «%1»"},
    {R"re(integer number too large(?::? .*)?)re", "Слишком большое целое число"},
    {R"re(hexadecimal numbers must contain at least one hexadecimal digit)re",
     "В шестнадцатеричном числе нет ни одной цифры"},
    {R"re(incompatible types: possible lossy conversion from (\S+) to (\S+))re",
     "Несовместимые типы: при переводе %1 в %2 теряется точность, нужно явное приведение (%2)"},
    {R"re(incompatible types: unexpected return value)re", "Метод void не возвращает значения: уберите значение после return"},
    {R"re(incompatible types: missing return value)re", "После return не хватает значения"},
    {R"re(incompatible types: bad type in conditional expression)re", "Несовместимые типы в условном выражении «? :»"},
    {R"re(incompatible types: (\S+) cannot be converted to (\S+))re", "Несовместимые типы: %1 нельзя превратить в %2"},
    {R"re(missing return statement)re", "Метод должен вернуть значение: не хватает return"},
    {R"re(unreachable statement)re", "Эта команда никогда не выполнится"},
    {R"re(variable (\S+) is already defined in method (.+))re", "Переменная «%1» уже объявлена в методе «%2»"},
    {R"re(variable (\S+) is already defined in class (\S+))re", "Поле «%1» уже объявлено в классе «%2»"},
    {R"re(method (.+) is already defined in class (\S+))re", "Метод «%1» уже объявлен в классе «%2»"},
    {R"re(variable (\S+) might not have been initialized)re", "Переменной «%1» может быть не присвоено значение"},
    {R"re(method (\S+) in class (\S+) cannot be applied to given types;?)re",
     "Метод «%1» класса «%2» вызван не с теми аргументами"},
    {R"re(constructor (\S+) in class (\S+) cannot be applied to given types;?)re",
     "Конструктор «%1» класса «%2» вызван не с теми аргументами"},
    {R"re(non-static variable this cannot be referenced from a static context)re", "В статическом методе нет this"},
    {R"re(non-static variable (\S+) cannot be referenced from a static context)re",
     "Из статического метода нельзя обратиться к нестатическому полю «%1»"},
    {R"re(non-static method (.+) cannot be referenced from a static context)re",
     "Из статического метода нельзя вызвать нестатический метод «%1»"},
    {R"re(bad operand types for binary operator '(.+)')re", "Действие «%1» не применяется к значениям этих типов"},
    {R"re(bad operand type (\S+) for unary operator '(.+)')re", "Действие «%2» не применяется к значению типа %1"},
    {R"re((\S+) cannot be dereferenced)re", "У значения типа %1 нет полей и методов: после него не ставится точка"},
    {R"re(array required, but (\S+) found)re", "Здесь нужен массив, а не %1"},
    {R"re(unreported exception (\S+); must be caught or declared to be thrown)re",
     "Исключение %1 нужно перехватить (try … catch) или объявить в throws"},
    {R"re(exception (\S+) is never thrown in body of corresponding try statement)re",
     "Исключение %1 не возникает в блоке try: его catch лишний"},
    {R"re(cannot assign a value to final variable (\S+))re", "«%1» — постоянная (final): её значение менять нельзя"},
    {R"re(invalid method declaration; return type required)re", "Не указан тип результата метода (например, void)"},
    {R"re(missing method body, or declare abstract)re", "У метода нет тела в фигурных скобках"},
    {R"re('else' without 'if')re", "«else» без «if»: проверьте скобки и точку с запятой перед else"},
    {R"re('try' without 'catch', 'finally' or resource declarations)re", "«try» без «catch» или «finally»"},
    {R"re(break outside switch or loop)re", "«break» вне цикла или switch"},
    {R"re(continue outside of loop)re", "«continue» вне цикла"},
    {R"re(duplicate case label)re", "Такая метка case уже есть"},
    {R"re(package (\S+) does not exist)re", "Нет пакета «%1»"},
    {R"re((\S+) has private access in (\S+))re", "«%1» закрыт (private) в классе «%2»"},
    {R"re((\S+) is abstract; cannot be instantiated)re", "Класс «%1» абстрактный: создать его объект нельзя"},
    {R"re((\S+) is not abstract and does not override abstract method (.+) in (\S+))re",
     "Класс «%1» должен реализовать метод «%2» из «%3»"},
    {R"re(unexpected type)re", "Здесь нужна переменная, а стоит значение"},
    {R"re(code too large)re", "Слишком много кода в одном методе: больше 64 КБ"},
    {R"re(too many constants)re", "Слишком много постоянных в одном классе"},

    // ecj
    {R"re(The method (.+) is undefined for the type (\S+))re", "Метод «%1» не найден в классе «%2»"},
    {R"re(The method (\S+) in the type (\S+) is not applicable for the arguments \((.*)\))re",
     "Метод «%1» класса «%2» нельзя вызвать с аргументами (%3)"},
    {R"re(The method (.+) from the type (\S+) is not visible)re", "Метод «%1» класса «%2» закрыт (private)"},
    {R"re(The constructor (.+) is undefined)re", "Конструктор «%1» не найден"},
    {R"re(The field (\S+) is not visible)re", "Поле «%1» закрыто (private)"},
    {R"re((\S+) cannot be resolved to a variable)re", "Переменная «%1» не найдена"},
    {R"re((\S+) cannot be resolved to a type)re", "Тип «%1» не найден"},
    {R"re((\S+) cannot be resolved or is not a field)re", "Поле «%1» не найдено"},
    {R"re((\S+) cannot be resolved)re", "Имя «%1» не найдено"},
    {R"re(Type mismatch: cannot convert from (.+) to (.+))re", "Несовместимые типы: %1 нельзя превратить в %2"},
    {R"re(Cannot cast from (\S+) to (\S+))re", "%1 нельзя привести к %2"},
    {R"re(Incompatible operand types (\S+) and (\S+))re", "Значения типов %1 и %2 нельзя сравнивать"},
    {R"re(Incompatible conditional operand types (\S+) and (\S+))re",
     "Несовместимые типы %1 и %2 в условном выражении «? :»"},
    {R"re(The operator (\S+) is undefined for the argument type\(s\) (.+))re",
     "Действие «%1» не применяется к значениям типов %2"},
    {R"re(This method must return a result of type (\S+))re", "Метод должен вернуть значение типа %1: не хватает return"},
    {R"re(Void methods cannot return a value)re", "Метод void не возвращает значения: уберите значение после return"},
    {R"re(Unreachable code)re", "Этот код никогда не выполнится"},
    {R"re(Unreachable catch block for (\S+)\. This exception is never thrown from the try statement body)re",
     "Исключение %1 не возникает в блоке try: его catch лишний"},
    {R"re(Duplicate local variable (\S+))re", "Переменная «%1» уже объявлена"},
    {R"re(Duplicate field (\S+))re", "Поле «%1» уже объявлено"},
    {R"re(Duplicate method (.+) in type (\S+))re", "Метод «%1» уже объявлен в классе «%2»"},
    {R"re(Duplicate case)re", "Такая метка case уже есть"},
    {R"re(The local variable (\S+) may not have been initialized)re", "Переменной «%1» может быть не присвоено значение"},
    {R"re(The final local variable (\S+) cannot be assigned\..*)re", "«%1» — постоянная (final): её значение менять нельзя"},
    {R"re(Cannot make a static reference to the non-static field (\S+))re",
     "Из статического метода нельзя обратиться к нестатическому полю «%1»"},
    {R"re(Cannot make a static reference to the non-static method (.+) from the type (\S+))re",
     "Из статического метода нельзя вызвать нестатический метод «%1» класса «%2»"},
    {R"re(Cannot use this in a static context)re", "В статическом методе нет this"},
    {R"re(Cannot invoke (.+) on the primitive type (\S+))re",
     "У значения типа %2 нет методов: «%1» вызвать нельзя"},
    {R"re(The type of the expression must be an array type but it resolved to (\S+))re", "Здесь нужен массив, а не %1"},
    {R"re(The left-hand side of an assignment must be a variable)re", "Слева от «=» должна стоять переменная"},
    {R"re(Cannot instantiate the type (\S+))re", "Класс «%1» абстрактный: создать его объект нельзя"},
    {R"re(The type (\S+) must implement the inherited abstract method (.+))re", "Класс «%1» должен реализовать метод «%2»"},
    {R"re(Unhandled exception type (\S+))re", "Исключение %1 нужно перехватить (try … catch) или объявить в throws"},
    {R"re(String literal is not properly closed by a double-quote)re", "Строка не закрыта кавычкой «\"»"},
    {R"re(Invalid character constant)re",
     "Неверный символ в апострофах: в апострофах пишется один символ, строка — в кавычках"},
    {R"re(Unexpected end of comment)re", "Комментарий не закрыт: нет «*/»"},
    {R"re(Invalid hex literal number)re", "Неверное шестнадцатеричное число"},
    {R"re(The literal (\S+) of type (\S+) is out of range)re", "Число %1 не помещается в тип %2"},
    {R"re(Return type for the method is missing)re", "Не указан тип результата метода (например, void)"},
    {R"re(This method requires a body instead of a semicolon)re", "У метода нет тела в фигурных скобках"},
    {R"re(break cannot be used outside of a loop or a switch)re", "«break» вне цикла или switch"},
    {R"re(continue cannot be used outside of a loop)re", "«continue» вне цикла"},
    {R"re(The code of method (.+) is exceeding the 65535 bytes limit)re",
     "Слишком много кода в методе «%1»: больше 64 КБ"},
    // The phone understands the Java of 1.3: what came with Java 5 is refused.
    {R"re(Syntax error, 'for each' statements are only available if source level is 1\.5 or greater)re",
     "Цикл «for (x : массив)» телефон не понимает: напишите for со счётчиком"},
    {R"re(Syntax error, parameterized types are only available if source level is 1\.5 or greater)re",
     "Типы с параметрами «<…>» телефон не понимает: уберите «<…>»"},
    {R"re(Syntax error, varargs are only available if source level is 1\.5 or greater)re",
     "Переменное число аргументов «...» телефон не понимает: передайте массив"},
    {R"re(Syntax error, annotations are only available if source level is 1\.5 or greater)re",
     "Аннотации «@…» телефон не понимает: уберите их"},
    {R"re(Syntax error, (.+) (?:is|are) only available if source level is 1\.5 or greater)re",
     "Синтаксическая ошибка: телефон понимает Java 1.3, а это есть только с Java 5 (%1)"},
    {R"re(Syntax error, insert "Finally" to complete (\S+))re", "Синтаксическая ошибка: после try не хватает catch или finally"},
    {R"re(Syntax error, insert "VariableDeclarators" to complete (\S+))re",
     "Синтаксическая ошибка: после типа нужно имя переменной"},
    {R"re(Syntax error, insert "AssignmentOperator Expression" to complete (\S+))re",
     "Синтаксическая ошибка: здесь не хватает «=» и значения"},
    {R"re(Syntax error, insert "(\S+) Statement" to complete (\S+))re", "Синтаксическая ошибка: здесь не хватает «%1»"},
    {R"re(Syntax error, insert "(.+)" to complete (\S+))re", "Синтаксическая ошибка: здесь не хватает «%1»"},
    {R"re(Syntax error on token "Invalid Character", .*)re", "Синтаксическая ошибка: недопустимый знак"},
    {R"re(Syntax error on token "(.+)", delete this token)re", "Синтаксическая ошибка: «%1» здесь лишнее, удалите его"},
    {R"re(Syntax error on tokens, delete these tokens)re", "Синтаксическая ошибка: эти слова здесь лишние, удалите их"},
    {R"re(Syntax error on tokens, they can be merged to form (.+))re", "Синтаксическая ошибка: напишите «%1» слитно"},
    {R"re(Syntax error on token "(.+)", Expression expected after this token)re",
     "Синтаксическая ошибка: после «%1» нужно выражение"},
    {R"re(Syntax error on token "(.+)", Identifier expected after this token)re",
     "Синтаксическая ошибка: после «%1» нужно имя"},
    {R"re(Syntax error on token "(.+)", (.+) expected after this token)re", "Синтаксическая ошибка: после «%1» нужно «%2»"},
    {R"re(Syntax error on token "(.+)", (.+) expected before this token)re", "Синтаксическая ошибка: перед «%1» нужно «%2»"},
    {R"re(Syntax error on token "(.+)", (.+) expected)re", "Синтаксическая ошибка: вместо «%1» нужно «%2»"},
    {R"re(Syntax error on token "(.+)", invalid (\S+))re", "Синтаксическая ошибка: «%1» здесь не к месту"},
    {R"re(Syntax error on token\(s\), misplaced construct\(s\))re", "Синтаксическая ошибка: конструкция не на своём месте"},
    {R"re(Syntax error on token "(.+)")re", "Синтаксическая ошибка в «%1»"},
};

// A row of messageRows made ready for matching. It is kept apart from the plain table so that the
// patterns are built once and not again for every message looked up.
struct CompiledRow {
    // The pattern in its anchored form. QRegularExpression does not throw on a malformed pattern,
    // it just matches nothing: a mistyped row would show up as a message left in English or taken
    // by a later row.
    QRegularExpression english;
    // Still holds its %1, %2 markers. filled builds a new string from it, so the row serves the
    // next message unchanged.
    QString russian;
};

// The table in its compiled form, built by the first call and kept until the program ends, so the
// returned reference stays valid for callers. The rows are const because all lookups share them.
const std::vector<CompiledRow>& compiledRows()
{
    // The initialiser of a static local runs once, even if two threads come here together: the
    // second waits until the vector is complete.
    static const std::vector<CompiledRow> rows = [] {
        std::vector<CompiledRow> made;
        // The rows keep the order of messageRows, since the lookup takes the first match; sorting
        // or grouping them here could let a general wording win. anchoredPattern also puts the
        // whole pattern into a group, so in a row with alternatives, such as "... record
        // expected|... enum expected", both ends hold for both alternatives. fromUtf8 needs the
        // literals to be UTF-8 in the program, which matters for the Russian ones.
        for (const MessageRow& row : messageRows)
            made.push_back({QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(row.english))),
                            QString::fromUtf8(row.russian)});
        return made;
    }();
    return rows;
}

// %1… replaced in one pass: a captured name may itself hold "%2".
QString filled(const QString& russian, const QRegularExpressionMatch& m)
{
    // The result is built apart from the template, so inserted text is not scanned again. With the
    // template "%1 / %2" and the captures "%2" and "A" this gives "%2 / A"; chained calls of arg()
    // would replace the inserted "%2" as well and give "A / A".
    QString text;
    for (qsizetype i = 0; i < russian.size(); ++i) {
        // The bound is tested before the next character is read, so a % at the very end of the
        // text is copied like other characters and at() stays in range.
        if (russian.at(i) == QLatin1Char('%') && i + 1 < russian.size() && russian.at(i + 1).isDigit()) {
            // One digit is taken: "%10" would be capture 1 followed by the character 0, and "%0"
            // the whole message. A number the pattern has no capture for gives an empty string, so
            // the marker vanishes without an error.
            text += m.captured(russian.at(i + 1).digitValue());
            // Steps over the digit, and the loop's own step then goes past it. Without this "%1"
            // would come out as the capture followed by a stray "1".
            ++i;
        } else {
            // Also takes a % that no digit follows, which therefore needs no doubling in the
            // table.
            text += russian.at(i);
        }
    }
    return text;
}

} // namespace

// Works on a copy of the message, so that the caller's own text is still there to return when no
// row fits. It expects one message at a time: a dot in a pattern does not match a line feed, and
// "cannot find symbol" joined by one to its "symbol: variable x" line fits neither row.
QString russianCompilerMessage(const QString& message)
{
    // javac puts its kind before the words; the list says only errors anyway.
    static const QRegularExpression kind(QStringLiteral("^(?:error|warning): "));
    // Trimming comes first because both the kind and the rows are anchored: a leading space would
    // hide "error: " from the next step, and a trailing one would make a row miss its end.
    QString words = message.trimmed();
    // Without this step "error: cannot find symbol" would fit no row, as the table holds the
    // wording without its kind. The ^ limits the removal to the front, so the same word further on
    // in a message stays.
    words.remove(kind);
    // Rows overlap, so the order decides. "non-static variable this cannot be referenced from a
    // static context" fits both the row for this and the following one with (\S+); the earlier one
    // answers that a static method has no this, while the later would speak of a field named
    // "this".
    for (const CompiledRow& row : compiledRows()) {
        const QRegularExpressionMatch m = row.english.match(words);
        // For "incompatible types: possible lossy conversion from double to int" the captures are
        // "double" and "int", and the Russian ends with the needed cast, "(int)".
        if (m.hasMatch())
            return filled(row.russian, m);
    }
    // Gives back the message and not words, so its kind and outer spaces are kept. An empty
    // message ends here too, since each pattern asks for some literal text.
    return message;
}

} // namespace karvento
