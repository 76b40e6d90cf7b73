#pragma once

#include <QObject>

// Turns SIGTERM and SIGINT into a Qt signal delivered by the event loop, so the
// program ends through its normal shutdown path.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);

signals:
    void terminationRequested();
};
