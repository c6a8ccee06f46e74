/*
 * Checks that roundHalfEven sends exact halves to the even neighbour, so 22.5 gives 22 and 7.5
 * gives 8.
 */
#include "model/rounding.h"

#include <QtTest>

using namespace karvento;

class RoundingTest : public QObject {
    Q_OBJECT
private slots:
    void halvesGoToEven_data();
    void halvesGoToEven();
};

void RoundingTest::halvesGoToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("22.5") << 22.5 << 22;
    QTest::newRow("7.5") << 7.5 << 8;
    QTest::newRow("12.5") << 12.5 << 12;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("-2.5") << -2.5 << -2;
    // Just beside a half the nearer whole number wins: 7.4999 gives 7, though the half itself
    // would go to 8.
    QTest::newRow("7.4999") << 7.4999 << 7;
    QTest::newRow("7.5001") << 7.5001 << 8;
    QTest::newRow("whole") << 10.0 << 10;
}

void RoundingTest::halvesGoToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

QTEST_APPLESS_MAIN(RoundingTest)
#include "rounding.moc"
