// The compilers' messages in Russian: every row is a message as javac 17 (the
// preview) or ecj at source level 1.3 (the phone build) wrote it for a broken
// source, with the names it quotes carried into the Russian.
#include "codegen/compiler_messages.h"

#include <QTest>

using namespace karvento;

class CompilerMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void translated_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("russian");
        const auto row = [](const char* name, const char* message, const char* russian) {
            QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(russian);
        };
        // javac, as it follows "File.java:N: "
        row("javac ';' expected", "error: ';' expected", "Здесь нужно «;»");
        row("javac ')' expected", "error: ')' expected", "Здесь нужно «)»");
        row("javac ']' expected", "error: ']' expected", "Здесь нужно «]»");
        row("javac <identifier> expected", "error: <identifier> expected", "Здесь нужно имя");
        row("javac cannot find symbol", "error: cannot find symbol", "Имя не найдено");
        row("javac symbol: method", "symbol:   method noSuchMethod()", "метод «noSuchMethod()»");
        row("javac symbol: variable", "symbol:   variable x", "переменная «x»");
        row("javac symbol: class", "symbol:   class Foo", "класс «Foo»");
        row("javac illegal start of expression", "error: illegal start of expression",
            "Недопустимое начало выражения: проверьте, нет ли пропуска или лишнего знака");
        row("javac not a statement", "error: not a statement",
            "Это не команда: значение вычисляется, но никуда не записывается");
        row("javac end of file", "error: reached end of file while parsing",
            "Файл кончился раньше времени: не хватает закрывающей скобки «}»");
        row("javac class expected", "error: class, interface, enum, or record expected",
            "Здесь может начинаться только класс: похоже, лишняя закрывающая скобка «}» или код вне класса");
        row("javac String to int", "error: incompatible types: String cannot be converted to int",
            "Несовместимые типы: String нельзя превратить в int");
        row("javac null to int", "error: incompatible types: <null> cannot be converted to int",
            "Несовместимые типы: <null> нельзя превратить в int");
        row("javac lossy double to int", "error: incompatible types: possible lossy conversion from double to int",
            "Несовместимые типы: при переводе double в int теряется точность, нужно явное приведение (int)");
        row("javac unexpected return value", "error: incompatible types: unexpected return value",
            "Метод void не возвращает значения: уберите значение после return");
        row("javac missing return statement", "error: missing return statement",
            "Метод должен вернуть значение: не хватает return");
        row("javac unreachable statement", "error: unreachable statement", "Эта команда никогда не выполнится");
        row("javac variable already defined", "error: variable a is already defined in method f(int)",
            "Переменная «a» уже объявлена в методе «f(int)»");
        row("javac field already defined", "error: variable a is already defined in class C_alreadyfield",
            "Поле «a» уже объявлено в классе «C_alreadyfield»");
        row("javac method already defined", "error: method f() is already defined in class C_alreadymethod",
            "Метод «f()» уже объявлен в классе «C_alreadymethod»");
        row("javac might not have been initialized", "error: variable a might not have been initialized",
            "Переменной «a» может быть не присвоено значение");
        row("javac unclosed string literal", "error: unclosed string literal", "Строка не закрыта кавычкой «\"»");
        row("javac unclosed character literal", "error: unclosed character literal",
            "Символ не закрыт апострофом «'»: в апострофах пишется один символ, строка — в кавычках");
        row("javac cannot be applied", "error: method g in class C_args cannot be applied to given types;",
            "Метод «g» класса «C_args» вызван не с теми аргументами");
        row("javac non-static variable", "error: non-static variable a cannot be referenced from a static context",
            "Из статического метода нельзя обратиться к нестатическому полю «a»");
        row("javac bad operand types", "error: bad operand types for binary operator '&&'",
            "Действие «&&» не применяется к значениям этих типов");
        row("javac cannot be dereferenced", "error: int cannot be dereferenced",
            "У значения типа int нет полей и методов: после него не ставится точка");
        row("javac unreported exception",
            "error: unreported exception InterruptedException; must be caught or declared to be thrown",
            "Исключение InterruptedException нужно перехватить (try … catch) или объявить в throws");
        row("javac final variable", "error: cannot assign a value to final variable a",
            "«a» — постоянная (final): её значение менять нельзя");
        row("javac integer too large", "error: integer number too large", "Слишком большое целое число");
        row("javac illegal character", "error: illegal character: '#'", "Недопустимый знак «#»");
        row("javac return type required", "error: invalid method declaration; return type required",
            "Не указан тип результата метода (например, void)");
        row("javac else without if", "error: 'else' without 'if'",
            "«else» без «if»: проверьте скобки и точку с запятой перед else");
        row("javac code too large", "error: code too large", "Слишком много кода в одном методе: больше 64 КБ");

        // ecj, as the phone build reports it after «строка N: »
        row("ecj method undefined", "The method noSuchMethod() is undefined for the type Etap0",
            "Метод «noSuchMethod()» не найден в классе «Etap0»");
        row("ecj method undefined, arguments", "The method format(String, int) is undefined for the type String",
            "Метод «format(String, int)» не найден в классе «String»");
        row("ecj resolved to a variable", "x cannot be resolved to a variable", "Переменная «x» не найдена");
        row("ecj resolved to a type", "StringBuilder cannot be resolved to a type", "Тип «StringBuilder» не найден");
        row("ecj resolved or not a field", "size cannot be resolved or is not a field", "Поле «size» не найдено");
        row("ecj cannot be resolved", "x cannot be resolved", "Имя «x» не найдено");
        row("ecj type mismatch", "Type mismatch: cannot convert from double to int",
            "Несовместимые типы: double нельзя превратить в int");
        row("ecj type mismatch, boxing", "Type mismatch: cannot convert from int to Integer",
            "Несовместимые типы: int нельзя превратить в Integer");
        row("ecj insert ;", "Syntax error, insert \";\" to complete BlockStatements",
            "Синтаксическая ошибка: здесь не хватает «;»");
        row("ecj insert }", "Syntax error, insert \"}\" to complete ClassBody",
            "Синтаксическая ошибка: здесь не хватает «}»");
        row("ecj insert ) Statement", "Syntax error, insert \") Statement\" to complete IfStatement",
            "Синтаксическая ошибка: здесь не хватает «)»");
        row("ecj delete this token", "Syntax error on token \"else\", delete this token",
            "Синтаксическая ошибка: «else» здесь лишнее, удалите его");
        row("ecj expression expected", "Syntax error on token \"=\", Expression expected after this token",
            "Синтаксическая ошибка: после «=» нужно выражение");
        row("ecj token expected after", "Syntax error on token \")\", { expected after this token",
            "Синтаксическая ошибка: после «)» нужно «{»");
        row("ecj token expected instead", "Syntax error on token \"void\", new expected",
            "Синтаксическая ошибка: вместо «void» нужно «new»");
        row("ecj invalid operator", "Syntax error on token \"+\", invalid AssignmentOperator",
            "Синтаксическая ошибка: «+» здесь не к месту");
        row("ecj invalid character", "Syntax error on token \"Invalid Character\", invalid AssignmentOperator",
            "Синтаксическая ошибка: недопустимый знак");
        row("ecj merged tokens", "Syntax error on tokens, they can be merged to form +=",
            "Синтаксическая ошибка: напишите «+=» слитно");
        row("ecj for each", "Syntax error, 'for each' statements are only available if source level is 1.5 or greater",
            "Цикл «for (x : массив)» телефон не понимает: напишите for со счётчиком");
        row("ecj must return", "This method must return a result of type int",
            "Метод должен вернуть значение типа int: не хватает return");
        row("ecj unreachable code", "Unreachable code", "Этот код никогда не выполнится");
        row("ecj duplicate local variable", "Duplicate local variable a", "Переменная «a» уже объявлена");
        row("ecj may not have been initialized", "The local variable a may not have been initialized",
            "Переменной «a» может быть не присвоено значение");
        row("ecj string not closed", "String literal is not properly closed by a double-quote",
            "Строка не закрыта кавычкой «\"»");
        row("ecj not applicable", "The method g(int) in the type C_args is not applicable for the arguments (int, int)",
            "Метод «g(int)» класса «C_args» нельзя вызвать с аргументами (int, int)");
        row("ecj static reference", "Cannot make a static reference to the non-static field a",
            "Из статического метода нельзя обратиться к нестатическому полю «a»");
        row("ecj operator undefined", "The operator && is undefined for the argument type(s) int, int",
            "Действие «&&» не применяется к значениям типов int, int");
        row("ecj void return", "Void methods cannot return a value",
            "Метод void не возвращает значения: уберите значение после return");
        row("ecj unhandled exception", "Unhandled exception type InterruptedException",
            "Исключение InterruptedException нужно перехватить (try … catch) или объявить в throws");
        row("ecj literal out of range", "The literal 99999999999 of type int is out of range",
            "Число 99999999999 не помещается в тип int");
        row("ecj code too large", "The code of method f() is exceeding the 65535 bytes limit",
            "Слишком много кода в методе «f()»: больше 64 КБ");
    }
    void translated()
    {
        QFETCH(QString, message);
        QFETCH(QString, russian);
        QCOMPARE(russianCompilerMessage(message), russian);
    }

    void unknownMessagePassesUnchanged_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("javac, with its kind") << QStringLiteral("error: some new complaint of javac 21");
        QTest::newRow("ecj") << QStringLiteral("The serializable class X does not declare a static final serialVersionUID");
        QTest::newRow("a known one inside a longer text")
            << QStringLiteral("Note: the text says ';' expected somewhere in the middle");
        QTest::newRow("empty") << QString();
    }
    void unknownMessagePassesUnchanged()
    {
        QFETCH(QString, message);
        QCOMPARE(russianCompilerMessage(message), message);
    }
};

QTEST_APPLESS_MAIN(CompilerMessagesTest)
#include "compiler_messages.moc"
