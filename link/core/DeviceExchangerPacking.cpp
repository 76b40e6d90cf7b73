// Outgoing packets of DeviceExchanger.
#include "link/core/DeviceExchanger.h"
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceParameterMap.h"
#include "params/core/DeviceValues.h"

#include <bitset>

QByteArray DeviceExchanger::PackRequest(const ExchangeRequest& request)
{
    using namespace PacketFormat;
    QByteArray payload;
    switch (request.kind) {
    case ReadParameter:
        appendLe32(payload, packetCounter++);
        appendLe16(payload, request.value);
        return frame(ReadParameterRequest, payload);
    case Command:
        appendLe32(payload, packetCounter++);
        payload.append(static_cast<char>(request.value & 0xFF));
        return frame(CommandRequest, payload);
    case WriteSettings:
        return frame(SettingsBlock, PackSettingsBlock());
    case WriteParameter: {
        // This packet takes two counter values and carries the second.
        ++packetCounter;
        appendLe32(payload, packetCounter++);
        appendLe16(payload, request.value);
        const uint16_t position = GetParamIndex(request.value);
        const uint8_t size = GetParamSize(position);
        payload.append(static_cast<char>(size));
        if (size != 0)
            payload.append(reinterpret_cast<const char*>(GetParamStorage(deviceValues, position)),
                           size);
        return frame(WriteParameterRequest, payload);
    }
    case Password:
        appendLe32(payload, packetCounter++);
        appendLe16(payload, request.value);
        return frame(PasswordRequest, payload);
    }
    return {};
}

QByteArray DeviceExchanger::PackSettingsBlock()
{
    using namespace PacketFormat;
    // Every setting the model carries, in registry row order. The block is packed
    // again for every repeat, so the model's rows are looked up once, not per row.
    std::bitset<0x10000> carried;
    for (const DeviceParameterMapRow* row = DeviceParameterMap.data(); row->deviceCode != 0;
         ++row) {
        if (row->deviceCode == deviceValues.currentDeviceType)
            carried.set(row->id);
    }
    QByteArray records;
    for (uint16_t position = 0; GetParamSize(position) != 0; ++position) {
        const uint16_t id = GetParamId(position);
        if (GetParamKind(position) != Setting || !carried.test(id))
            continue;
        qCDebug(linkLog) << "Settings packed:" << id;
        appendLe16(records, id);
        records.append(static_cast<char>(GetParamSize(position)));
        records.append(reinterpret_cast<const char*>(GetParamStorage(deviceValues, position)),
                       GetParamSize(position));
    }
    QByteArray block;
    appendLe32(block, 1); // the block's counter field is always 1
    appendLe16(block, static_cast<uint16_t>(records.size() + ChecksumSize));
    block.append(records);
    appendLe16(block, PacketFormat::CalcCrc16(records));
    return block;
}
