#pragma once

#include <QObject>

// The same exchanges with the simulator over a pseudo-terminal (a serial
// port) and over the in-process line: what the link reports and what the
// device receives must not depend on the transport.
class TransportTest : public QObject
{
    Q_OBJECT

private slots:
    void sameExchangeOnEitherLine_data();
    void sameExchangeOnEitherLine();
    void busyAndPulledInProcess();
};
