#include "link/core/LinkLog.h"

#include "link/core/PacketFormat.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterRegistry.h"

#include <utility>

Q_LOGGING_CATEGORY(linkLog, "quelt.link")

namespace LinkLog {

namespace {

constexpr int CounterSize = 4;
constexpr int IdSize = 2;

void mask(QByteArray& bytes, int from, int count)
{
    for (int at = from; at < from + count && at < bytes.size(); ++at)
        bytes[at] = '*';
}

} // namespace

bool isSecretParameter(uint16_t id)
{
    switch (id) {
    case ParamId::AppKey:
    case ParamId::NwkSKey:
    case ParamId::AppSKey:
    case StateId::AppKey:
    case StateId::NwkSKey:
    case StateId::AppSKey:
        return true;
    default:
        return false;
    }
}

QByteArray maskSecrets(QByteArray bytes)
{
    return maskParameters(std::move(bytes), isSecretParameter);
}

QByteArray maskParameters(QByteArray bytes, bool (*hidden)(uint16_t id))
{
    using namespace PacketFormat;
    // Every sync byte may start a packet, whole or cut, inside text or garbage.
    for (int at = bytes.indexOf(char(SyncByte)); at >= 0;
         at = bytes.indexOf(char(SyncByte), at + 1)) {
        const int payload = at + HeaderSize;
        if (payload > bytes.size())
            break;
        const auto type = static_cast<uint8_t>(bytes.at(at + 3));
        if (type == PasswordRequest) {
            mask(bytes, payload + CounterSize, IdSize);
            continue;
        }
        // Its length may be damaged as well: everything after its header goes.
        if (type == SettingsBlock) {
            mask(bytes, payload + CounterSize, bytes.size());
            break;
        }
        if (type != ParameterValue && type != WriteParameterRequest)
            continue;
        const int idAt = payload + CounterSize;
        if (idAt + IdSize > bytes.size())
            continue;
        const uint16_t id = readLe16(bytes.constData() + idAt);
        // A damaged id might have been a key: hide its value as well.
        if (hidden(id) || GetParamIndex(id) == InvalidParamPosition)
            mask(bytes, idAt + IdSize + 1, 0xFF);
    }
    return bytes;
}

} // namespace LinkLog
