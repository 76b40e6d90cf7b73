#pragma once

#include "params/core/DeviceCatalogue.h"

#include <QString>
#include <QVector>
#include <functional>

// One print order of the test dialogue: a kind of label, what goes on it and
// how many copies.
struct LabelRequest
{
    enum Kind
    {
        Front,     // the product label with the DevEUI
        DeviceInfo // the QR code of the device information
    };

    Kind kind = Front;
    QString devEui;
    QString qrText;
    EDeviceType model = PK20; // the label's model: the meter variant for an EMBX board
    int copies = 1;
};

// Where the dialogue's print orders go: the label printer in the window, PNG
// files or a printer in quelt-cli, a recorder in tests.
class LabelRequestSink
{
public:
    virtual ~LabelRequestSink() = default;

    // False while there is nowhere to print to (no printer chosen).
    virtual bool ready() const = 0;
    // False when the labels could not be made.
    virtual bool print(const LabelRequest& request) = 0;
    // Whether the last order that failed did because its label did not read back
    // as it was made.
    virtual bool unreadable() const { return false; }
    // The orders one after another, until one fails; `done` gets the outcome.
    // Here at once; a sink that hands labels to a slow print queue returns first
    // and tells `done` later, from the event loop.
    virtual void printAll(const QVector<LabelRequest>& requests, std::function<void(bool)> done)
    {
        bool printed = true;
        for (const LabelRequest& request : requests) {
            printed = print(request);
            if (!printed)
                break;
        }
        done(printed);
    }
};
