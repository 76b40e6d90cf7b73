#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

class DevsimProcess;

// One run of quelt-cli: its exit code (-1 when it did not end normally) and output.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
    QJsonDocument json() const { return QJsonDocument::fromJson(out); }
};

CliRun runCli(const QStringList& args, const QByteArray& input = {},
              const QString& simulatedPorts = {});

// "--port PATH" of the simulator, then `more`.
QStringList portArgs(const DevsimProcess& simulator, const QStringList& more);
