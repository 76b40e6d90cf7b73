#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Delivers the lines of standard input as they arrive, without blocking the
// event loop; at the end of input it simply stops listening.
class StandardInputLines : public QObject
{
    Q_OBJECT

public:
    explicit StandardInputLines(QObject* parent = nullptr);

signals:
    void lineReceived(const QString& line);

private:
    void readAvailable();

    QSocketNotifier* notifier;
    QByteArray partial;
};
