// QUELT_SIMULATED_PORTS, the list of simulated ports the port search reads
// from the environment: any value gives well-formed entries or none.
#include "link/core/PortEnumerator.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString variable = QString::fromLocal8Bit(FuzzSupport::bytes(data, size));
    for (const SerialPortDescription& port : SystemPortEnumerator::simulatedPorts(variable)) {
        // A port the search would open has a name and both identifiers.
        if (isDeviceUsbPort(port) && (port.name.isEmpty() || !port.vendorId || !port.productId))
            __builtin_trap();
    }
    return 0;
}
