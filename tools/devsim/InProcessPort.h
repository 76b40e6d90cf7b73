#pragma once

#include "link/core/DevicePort.h"

#include <QPointer>
#include <QString>

class InProcessLine;
class InProcessPortIo;

// The link's end of an InProcessLine, found by the line's name.
class InProcessPort : public DevicePort
{
    Q_OBJECT

public:
    explicit InProcessPort(QObject* parent = nullptr);
    ~InProcessPort() override;

    bool open(const QString& name, int baudRate) override;
    bool reopen() override;
    void close() override;
    bool isOpen() const override;
    QIODevice* io() override;

private:
    friend class InProcessLine;
    friend class InProcessPortIo;

    // Called by the line.
    void receive(const QByteArray& bytes);
    void written(qint64 count);
    void lineGone();

    // Called by the io object.
    bool send(const QByteArray& bytes);

    InProcessPortIo* bytes;
    QString portName;
    int speed = 0;
    QPointer<InProcessLine> line;
};
