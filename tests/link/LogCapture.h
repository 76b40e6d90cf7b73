#pragma once

#include <QStringList>

// Collects the debug log while it lives, so tests can look for protocol trace lines.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int count(const QString& line) const { return int(lines.count(line)); }
    bool has(const QString& line) const { return lines.contains(line); }
    void clear() { lines.clear(); }

    QStringList lines;

private:
    QtMessageHandler previous;
};
