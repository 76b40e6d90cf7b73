// Feeds arbitrary bytes to DeviceExchanger's receive parser with a request
// queue in one of several states, as if they came from the serial port.
#include "link/core/LinkLog.h"
#include "tests/fuzz/LinkFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    // The trace is off; the masking that guards it is fed the same bytes here.
    LinkLog::maskSecrets(QByteArray::fromRawData(bytes, int(size)));
    LinkFuzzing::PreparedLink link(LinkFuzzing::scenarioOf(data[0]));
    // The second byte cuts the rest into reads of that many bytes.
    link.receiveInReads(bytes + 2, size - 2, size_t(data[1]) + 1);
    return 0;
}
