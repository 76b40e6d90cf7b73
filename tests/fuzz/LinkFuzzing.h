#pragma once

#include "link/core/DeviceExchanger.h"
#include "link/core/SerialDevicePort.h"
#include "params/core/DeviceValues.h"
#include "params/core/ParameterRegistry.h"

#include <QTemporaryFile>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The link as the receive parser's fuzz targets drive it: one object for the
// whole run, put back to a closed port with nothing received, queued or owed
// before each input, then given a queue in one of several states.
namespace LinkFuzzing {

class FuzzedExchanger : public DeviceExchanger
{
public:
    FuzzedExchanger() : DeviceExchanger(fuzzedValues(), std::make_unique<SerialDevicePort>())
    {
        setPortEnumerator(std::make_unique<NoPorts>());
    }
    using DeviceExchanger::ReceiveBytes;

private:
    // Outlives the link, which keeps a reference to it.
    static DeviceValues& fuzzedValues()
    {
        static DeviceValues values;
        return values;
    }

    class NoPorts : public PortEnumerator
    {
    public:
        QList<SerialPortDescription> availablePorts() const override { return {}; }
    };
};

// A firmware file for the bootloader scenario: 600 bytes take the first chunk,
// two whole chunks and a short last one on an echoing line.
inline QString firmwareFile()
{
    static QTemporaryFile file;
    if (!file.isOpen() && file.open()) {
        file.write(QByteArray(600, '\x5A'));
        file.flush();
    }
    return file.fileName();
}

inline QByteArray valueAnswer(uint16_t id, const QByteArray& value)
{
    QByteArray payload(4, '\0');
    PacketFormat::appendLe16(payload, id);
    payload.append(char(value.size()));
    payload.append(value);
    return PacketFormat::frame(PacketFormat::ParameterValue, payload);
}

inline QByteArray zeroValue(uint16_t id)
{
    return QByteArray(GetParamSize(GetParamIndex(id)), '\0');
}

// The identification sequence, answered as a device of the given type would.
inline void identify(FuzzedExchanger& link, uint8_t type)
{
    QMetaObject::invokeMethod(&link, "GetDevType");
    link.ReceiveBytes(
        valueAnswer(StateId::FrequencyPlanMask, zeroValue(StateId::FrequencyPlanMask)));
    link.ReceiveBytes(PacketFormat::frame(PacketFormat::WriteParameterAnswer, QByteArray(7, '\0')));
    link.ReceiveBytes(valueAnswer(StateId::DeviceType, QByteArray(1, char(type))));
    for (uint16_t id :
         {ParamId::AppEui, ParamId::AppKey, ParamId::NwkSKey, ParamId::AppSKey, ParamId::DevAddr})
        link.ReceiveBytes(valueAnswer(id, zeroValue(id)));
}

// The scenario byte picks the model and what waits in the queue.
inline FuzzedExchanger& prepare(uint8_t scenario)
{
    static FuzzedExchanger link;
    // A search that finds no port leaves a closed port with nothing pending.
    link.SearchDevice(QString());
    link.SetFirmwareFilename(QString());
    static const uint8_t models[] = {PK20, PK28_232, GZE1, GX3, HB6, MU10, TK80, GZE1_V2};
    identify(link, models[scenario & 7]);
    switch ((scenario >> 3) & 7) {
    case 0:
        link.LoadSettings();
        break;
    case 1:
        link.LoadState();
        break;
    case 2:
        link.SaveSettings();
        break;
    case 3:
        link.SendPassword(uint16_t(scenario * 257));
        break;
    case 4:
        link.SendCommand(si_cmd_e(scenario & 0x1F));
        break;
    case 5:
        link.LoadState();
        link.LoadSettings();
        link.SaveSettings();
        break;
    case 6:
        // Update mode: the bootloader's ready line sends the file, progress
        // packets ask for chunks.
        link.SetFirmwareFilename(firmwareFile());
        link.SendCommand(DeviceCommand::GoToBootloader);
        break;
    default:
        break; // empty queue
    }
    return link;
}

// Hands the stream to the parser in reads of `chunk` bytes.
inline void receiveInReads(FuzzedExchanger& link, const QByteArray& stream, size_t chunk)
{
    for (int offset = 0; offset < stream.size(); offset += int(chunk))
        link.ReceiveBytes(stream.mid(offset, int(chunk)));
}

} // namespace LinkFuzzing
