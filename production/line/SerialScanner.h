#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// A hand-held scanner that presents itself as a serial port: each line it sends
// (ended by CR, LF or both) is one scan.
class SerialScanner : public QObject
{
    Q_OBJECT

public:
    explicit SerialScanner(QObject* parent = nullptr);

    // False with the reason in *error when the port cannot be opened.
    bool open(const QString& portName, QString* error);
    void close();

signals:
    void scanned(const QString& text);

private:
    void readAvailable();

    QSerialPort port;
    QByteArray partial;
};
