#pragma once

#include "link/core/DeviceExchanger.h"
#include "link/core/LinkModels.h"
#include "link/core/SerialDevicePort.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceStateMap.h"
#include "params/core/DeviceValues.h"
#include "params/core/ParameterRegistry.h"

#include <QMetaMethod>
#include <QTemporaryFile>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The link as the receive parser's fuzz targets drive it: one object for the
// whole run, identified once, given fresh values of the chosen model and a
// queue in one of several states for each input and put back after it.
// Putting it back costs far less than identifying it again, which the fuzzer
// still reaches through the identification queue.
namespace LinkFuzzing {

class FuzzedExchanger : public DeviceExchanger
{
public:
    FuzzedExchanger() : DeviceExchanger(fuzzedValues(), std::make_unique<SerialDevicePort>())
    {
        setPortEnumerator(std::make_unique<NoPorts>());
        // A fixed clock: the time written at identification is the same for every input.
        setClock([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
        LinkTimeouts waits;
        waits.reconnectMs = ReconnectMs;
        setTimeouts(waits);
    }
    // The reopening after a restart is never run: every attempt takes a serial
    // port lock file, written and synced to disk. Its wait is told by its length.
    static constexpr int ReconnectMs = 4001;
    using DeviceExchanger::ReceiveBytes;

    // The identification request queue, as the port search's timer starts it.
    void queueIdentification()
    {
        static const QMetaMethod getDevType =
            metaObject()->method(metaObject()->indexOfSlot("GetDevType()"));
        getDevType.invoke(this, Qt::DirectConnection);
    }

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
constexpr uint32_t FirmwareSize = 600;

inline QString firmwareFile()
{
    static QTemporaryFile file;
    if (!file.isOpen() && file.open()) {
        file.write(QByteArray(int(FirmwareSize), '\x5A'));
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

// What a device of the given type answers to the identification requests.
inline QByteArray identificationAnswers(uint8_t type)
{
    QByteArray stream =
        valueAnswer(StateId::FrequencyPlanMask, zeroValue(StateId::FrequencyPlanMask));
    stream += PacketFormat::frame(PacketFormat::WriteParameterAnswer, QByteArray(7, '\0'));
    stream += valueAnswer(StateId::DeviceType, QByteArray(1, char(type)));
    for (uint16_t id :
         {ParamId::AppEui, ParamId::AppKey, ParamId::NwkSKey, ParamId::AppSKey, ParamId::DevAddr})
        stream += valueAnswer(id, zeroValue(id));
    return stream;
}

enum class Queue : uint8_t
{
    Settings,
    State,
    Save,
    Password,
    Command,
    StateSettingsSave,
    FirmwareUpdate, // the restart into the bootloader with a file chosen
    Identification,
};

// The scenario byte: the model in bits 0-2, the queue in bits 3-5; the whole
// byte gives the password and the command code.
struct Scenario
{
    uint8_t model;
    Queue queue;
    uint16_t password;
    si_cmd_e command;
};

inline Scenario scenarioOf(uint8_t byte)
{
    static const uint8_t models[] = {PK20, PK28_232, GZE1, GX3, HB6, MU10, TK80, GZE1_V2};
    return {models[byte & 7], Queue((byte >> 3) & 7), uint16_t(byte * 257), si_cmd_e(byte & 0x1F)};
}

// The requests the link queues for a scenario, in the order it sends them, as
// the model's rows in the registry list them. The end markers are left out: the
// link takes them off by itself.
inline QVector<ExchangeRequest> expectedRequests(const Scenario& scenario)
{
    QVector<ExchangeRequest> requests;
    const bool framed = LinkModels::isGze(EDeviceType(scenario.model));
    const auto addState = [&] {
        for (const DeviceStateMapRow& row : DeviceStateMap) {
            if (row.deviceCode == scenario.model)
                requests.append({row.id, ReadParameter});
        }
        if (framed)
            requests.append({DeviceCommand::GzeStateClose, Command});
    };
    const auto addSettings = [&] {
        for (const DeviceParameterMapRow* row = DeviceParameterMap.data(); row->deviceCode != 0;
             ++row) {
            if (row->deviceCode == scenario.model)
                requests.append({row->id, ReadParameter});
        }
    };
    const auto addCommand = [&](si_cmd_e code) {
        if (framed)
            requests.append({DeviceCommand::GzeCommandPrefix, Command});
        requests.append({code, Command});
    };
    switch (scenario.queue) {
    case Queue::Settings:
        addSettings();
        break;
    case Queue::State:
        addState();
        break;
    case Queue::Save:
        requests.append({SaveSettingsMarker, WriteSettings});
        break;
    case Queue::Password:
        requests.append({scenario.password, Password});
        break;
    case Queue::Command:
        addCommand(scenario.command);
        break;
    case Queue::StateSettingsSave:
        addState();
        addSettings();
        requests.append({SaveSettingsMarker, WriteSettings});
        break;
    case Queue::FirmwareUpdate:
        addCommand(DeviceCommand::GoToBootloader);
        break;
    case Queue::Identification:
        requests.append({StateId::FrequencyPlanMask, ReadParameter});
        requests.append({StateId::DeviceClock, WriteParameter});
        for (uint16_t id : {StateId::DeviceType, ParamId::AppEui, ParamId::AppKey, ParamId::NwkSKey,
                            ParamId::AppSKey, ParamId::DevAddr})
            requests.append({id, ReadParameter});
        break;
    }
    return requests;
}

// The link, identified once and put back after every input.
inline FuzzedExchanger& identifiedLink()
{
    static FuzzedExchanger* const link = [] {
        static FuzzedExchanger identified;
        identified.queueIdentification();
        identified.ReceiveBytes(identificationAnswers(PK20));
        return &identified;
    }();
    return *link;
}

// The link for one input: set up for the scenario when made, back to its
// starting state when gone, a closed port with nothing received, queued or
// owed. Putting it back at the end rather than the start leaves an input's
// allocations freed when it returns, so libFuzzer has no reason to look for a
// leak after it.
class PreparedLink
{
public:
    explicit PreparedLink(const Scenario& scenario) : link(identifiedLink())
    {
        if (timersFired()) {
            // An answer timer may have ended the connection: identified again.
            timersFired() = false;
            link.queueIdentification();
            static const QByteArray answers = identificationAnswers(PK20);
            link.ReceiveBytes(answers);
        }
        // Values stored by earlier inputs would make this one behave differently.
        static const DeviceValues fresh = DefaultValues();
        link.values() = fresh;
        link.values().currentDeviceType = EDeviceType(scenario.model);
        switch (scenario.queue) {
        case Queue::Settings:
            link.LoadSettings();
            break;
        case Queue::State:
            link.LoadState();
            break;
        case Queue::Save:
            link.SaveSettings();
            break;
        case Queue::Password:
            link.SendPassword(scenario.password);
            break;
        case Queue::Command:
            link.SendCommand(scenario.command);
            break;
        case Queue::StateSettingsSave:
            link.LoadState();
            link.LoadSettings();
            link.SaveSettings();
            break;
        case Queue::FirmwareUpdate:
            // The device's "go to bootloader" text restarts it; the bootloader's
            // ready line sends the file, progress packets ask for chunks.
            link.SetFirmwareFilename(firmwareFile());
            link.SendCommand(DeviceCommand::GoToBootloader);
            break;
        case Queue::Identification:
            link.queueIdentification();
            break;
        }
    }

    ~PreparedLink()
    {
        // A search that finds no port closes the line and drops everything
        // pending; the link stays connected, which only an answer timer (never
        // run here) ends.
        link.SearchDevice(QString());
        link.SetFirmwareFilename(QString());
    }

    PreparedLink(const PreparedLink&) = delete;
    PreparedLink& operator=(const PreparedLink&) = delete;

    // Hands the bytes to the parser in reads of `chunk` bytes, each read a view
    // of the input rather than a copy: the parser copies it into its own buffer.
    void receiveInReads(const char* bytes, size_t size, size_t chunk)
    {
        for (size_t offset = 0; offset < size; offset += chunk) {
            read.setRawData(bytes + offset, uint(std::min(chunk, size - offset)));
            link.ReceiveBytes(read);
        }
    }

    // The wait of one of the running timers (the byte picks which) comes to
    // its end: a repeat, a lost connection, a silent bootloader.
    void passTime(uint8_t pick)
    {
        static const QList<QTimer*> timers =
            link.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QTimer* running[8];
        int count = 0;
        for (QTimer* timer : timers) {
            if (timer->isActive() && timer->interval() != FuzzedExchanger::ReconnectMs && count < 8)
                running[count++] = timer;
        }
        if (count == 0)
            return;
        QTimer* timer = running[pick % count];
        // A single-shot timer is inactive by the time it reports.
        timer->stop();
        timersFired() = true;
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }

private:
    static bool& timersFired()
    {
        static bool fired = false;
        return fired;
    }

    FuzzedExchanger& link;
    QByteArray read;
};

} // namespace LinkFuzzing
