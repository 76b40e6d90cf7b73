#pragma once

#include <QObject>

// quelt-cli qr, run as a process.
class QrCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void printsModules_data();
    void printsModules();
    void writesPng();
    void refuses_data();
    void refuses();
};
