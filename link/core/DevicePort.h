#pragma once

#include <QObject>
#include <QString>

class QIODevice;

// What the link needs of the line to a device: open it by name at a speed,
// open it again after the device restarted, close it, and its bytes as a
// QIODevice (readyRead, write, bytesWritten). A serial port in the program;
// another transport is one class deriving from this.
class DevicePort : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Why the last open failed; each reason asks the user for something else.
    enum class OpenFailure
    {
        Busy,        // there, but held by another program (or refused otherwise)
        Missing,     // no such port
        NoPermission // this user may not open it
    };

    // Closes the port if open, then opens `name` at `baudRate` for reading and
    // writing. False when it cannot be opened (missing, busy, no permission).
    virtual bool open(const QString& name, int baudRate) = 0;
    // Opens it again with the name and speed it was last given: the device has
    // restarted (into its bootloader) behind the same name.
    virtual bool reopen() = 0;
    // Meaningful after open() or reopen() returned false.
    virtual OpenFailure openFailure() const { return OpenFailure::Busy; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The bytes; the same object for the port's whole life.
    virtual QIODevice* io() = 0;

signals:
    // The port went away under the link: the device was unplugged.
    void unplugged();
};
