// Feeds arbitrary bytes to DeviceExchanger's receive parser with a request
// queue in one of several states, as if they came from the serial port.
#include "link/core/LinkLog.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/LinkFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The trace is off; the masking that guards it is fed the same bytes here.
    LinkLog::maskSecrets(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    LinkFuzzing::FuzzedExchanger& link = LinkFuzzing::prepare(data[0]);
    // The second byte cuts the rest into reads of that many bytes.
    LinkFuzzing::receiveInReads(link, FuzzSupport::bytes(data + 2, size - 2), size_t(data[1]) + 1);
    return 0;
}
