// An X display for a test that opens a real window: the one there is, or a
// virtual one (Xvfb) for as long as the object lives. available() is false,
// with the reason in skipReason(), when there is neither.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

class VirtualDisplay {
public:
    VirtualDisplay()
    {
        if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
            available_ = true;
            return;
        }
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty()) {
            reason_ = "no display and no Xvfb";
            return;
        }
        int n = 70;
        while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            ++n;
        xvfb_.start(server, {QStringLiteral(":%1").arg(n), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!xvfb_.waitForStarted()) {
            reason_ = "Xvfb did not start";
            return;
        }
        for (int i = 0; i < 200 && !QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)); ++i)
            QTest::qWait(50);
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(n));
        available_ = true;
    }
    ~VirtualDisplay()
    {
        if (xvfb_.state() != QProcess::NotRunning) {
            qunsetenv("DISPLAY");
            xvfb_.kill();
            xvfb_.waitForFinished();
        }
    }
    bool available() const { return available_; }
    const char* skipReason() const { return reason_; }

private:
    QProcess xvfb_;
    bool available_ = false;
    const char* reason_ = "";
};
