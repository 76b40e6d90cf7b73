#include "params/core/CustomFrequencyPlan.h"

#include "params/core/ParameterIds.h"
#include "params/core/StoredParameter.h"

#include <QtEndian>
#include <algorithm>

const std::array<int, 17> CustomFrequencyPlan::FrequencyOffsets = {
    0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60, Rx2FrequencyOffset};

CustomFrequencyPlan::CustomFrequencyPlan() : record(Size, '\0') {}

CustomFrequencyPlan CustomFrequencyPlan::Load(const DeviceValues& values)
{
    CustomFrequencyPlan plan;
    const QByteArray stored = StoredParameter::bytes(values, ParamId::CustomFrequencyPlan);
    if (stored.size() == Size)
        plan.record = stored;
    return plan;
}

void CustomFrequencyPlan::Store(DeviceValues& values) const
{
    StoredParameter::store(values, ParamId::CustomFrequencyPlan, record);
}

namespace {

bool isFrequencyOffset(int offset)
{
    return offset >= 0 && offset + 4 <= CustomFrequencyPlan::Rx2DatarateOffset;
}

} // namespace

uint32_t CustomFrequencyPlan::frequency(int offset) const
{
    if (!isFrequencyOffset(offset))
        return 0;
    return qFromLittleEndian<uint32_t>(record.constData() + offset);
}

void CustomFrequencyPlan::setFrequency(int offset, uint32_t hz)
{
    if (!isFrequencyOffset(offset))
        return;
    qToLittleEndian(hz, record.data() + offset);
}

uint8_t CustomFrequencyPlan::rx2Datarate() const
{
    return static_cast<uint8_t>(record.at(Rx2DatarateOffset));
}

void CustomFrequencyPlan::setRx2Datarate(uint8_t datarate)
{
    record[Rx2DatarateOffset] = static_cast<char>(datarate);
}

QString CustomFrequencyPlan::frequencyText(uint32_t hz)
{
    return QString::number(hz);
}

uint32_t CustomFrequencyPlan::frequencyFromText(const QString& text)
{
    // Only plain digits: no sign, spaces or other scripts' digits slip through.
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= u'0' && c.unicode() <= u'9';
    });
    bool isNumber = false;
    const uint32_t hz = text.toUInt(&isNumber, 10);
    return digitsOnly && isNumber ? hz : 0;
}
