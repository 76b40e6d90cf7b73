// Feeds arbitrary bytes to DeviceExchanger's receive parser with a request
// queue in one of several states, as if they came from the serial port.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "params/core/ParameterRegistry.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

class FuzzedExchanger : public DeviceExchanger
{
public:
    FuzzedExchanger() { setPortEnumerator(std::make_unique<NoPorts>()); }
    using DeviceExchanger::ReceiveBytes;

private:
    class NoPorts : public PortEnumerator
    {
    public:
        QList<SerialPortDescription> availablePorts() const override { return {}; }
    };
};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// A firmware file for the bootloader scenario: 600 bytes take the first chunk,
// two whole chunks and a short last one on an echoing line.
QString firmwareFile()
{
    static QTemporaryFile file;
    if (!file.isOpen() && file.open()) {
        file.write(QByteArray(600, '\x5A'));
        file.flush();
    }
    return file.fileName();
}

QByteArray deviceTypeAnswer(uint8_t type)
{
    QByteArray payload(4, '\0');
    PacketFormat::appendLe16(payload, StateId::DeviceType);
    payload.append(char(1));
    payload.append(char(type));
    return PacketFormat::frame(PacketFormat::ParameterValue, payload);
}

// The first input byte picks what waits in the queue when the bytes arrive.
void prepareQueue(FuzzedExchanger& link, uint8_t scenario)
{
    static const uint8_t models[] = {PK20, PK28_232, GZE1, GX3, HB6, MU10, TK80, GZE1_V2};
    link.ReceiveBytes(deviceTypeAnswer(models[scenario & 7]));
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
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    // Formatting the trace costs more than parsing; the masking that guards
    // the trace is fed the same bytes directly below.
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=false"));
    // LoadSettings announces itself on standard output; libFuzzer reports on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    LinkLog::maskSecrets(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    // One link for the run: making one per input costs more than parsing. A
    // search that finds no port puts it back to a closed port with nothing
    // received, queued or owed.
    static FuzzedExchanger link;
    link.SearchDevice(QString());
    link.SetFirmwareFilename(QString());
    prepareQueue(link, data[0]);
    // The second byte cuts the rest into reads of that many bytes.
    const size_t chunk = size_t(data[1]) + 1;
    for (size_t offset = 2; offset < size; offset += chunk) {
        const size_t length = std::min(chunk, size - offset);
        link.ReceiveBytes(QByteArray(reinterpret_cast<const char*>(data + offset), int(length)));
    }
    return 0;
}
