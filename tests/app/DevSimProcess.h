#pragma once

#include <QProcess>
#include <QStringList>

// quelt-devsim running as a child process on its own pseudo-terminal.
class DevSimProcess
{
public:
    explicit DevSimProcess(const QStringList& arguments);
    ~DevSimProcess();

    bool started() const { return !portName.isEmpty(); }
    QString port() const { return portName; }
    // A control line such as "silent on".
    void send(const QByteArray& line);

private:
    QProcess process;
    QString portName;
};
