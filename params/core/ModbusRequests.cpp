#include "params/core/ModbusRequests.h"

#include <QtEndian>
#include <algorithm>

namespace ModbusRequests {

const FunctionItem FunctionItems[5] = {
    {QT_TRANSLATE_NOOP("ModbusRequests", "None"), NoFunction},
    {QT_TRANSLATE_NOOP("ModbusRequests", "Read Coil Status (0x01)"), ReadCoilStatus},
    {QT_TRANSLATE_NOOP("ModbusRequests", "Read Discrete Inputs (0x02)"), ReadDiscreteInputs},
    {QT_TRANSLATE_NOOP("ModbusRequests", "Read Holding Registers (0x03)"), ReadHoldingRegisters},
    {QT_TRANSLATE_NOOP("ModbusRequests", "Read Input Registers (0x04)"), ReadInputRegisters},
};

namespace {

constexpr int MaximumBitCount = 320;
constexpr int MaximumAddress = 65535;

uint16_t readLe16(const QByteArray& bytes, int offset)
{
    if (offset + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<uint16_t>(bytes.constData() + offset);
}

uint8_t readByte(const QByteArray& bytes, int offset)
{
    return offset < bytes.size() ? uint8_t(bytes.at(offset)) : 0;
}

void writeLe16(QByteArray& bytes, int offset, uint16_t value)
{
    if (offset + 2 <= bytes.size())
        qToLittleEndian<uint16_t>(value, bytes.data() + offset);
}

void writeByte(QByteArray& bytes, int offset, uint8_t value)
{
    if (offset < bytes.size())
        bytes[offset] = char(value);
}

// A text that starts with 0 is that 0 alone.
QString withoutLeadingZero(const QString& text)
{
    if (text.size() > 1 && text.startsWith(QLatin1Char('0')))
        return QStringLiteral("0");
    return text;
}

QString capped(const QString& text, int limit)
{
    bool isNumber = false;
    const qlonglong value = text.toLongLong(&isNumber);
    // More digits than a 64-bit number holds are above any limit as well.
    if ((isNumber && value > limit) || (!isNumber && !text.isEmpty()))
        return QString::number(limit);
    return text;
}

} // namespace

QVector<RegisterRequest> unpackRegisterRequests(const QByteArray& packed)
{
    QVector<RegisterRequest> requests(RegisterRequestCount);
    for (int i = 0; i < RegisterRequestCount; ++i) {
        const int offset = i * RegisterRequestSize;
        requests[i].function = readByte(packed, offset);
        requests[i].count = readLe16(packed, offset + 1);
        requests[i].address = readLe16(packed, offset + 3);
    }
    return requests;
}

QByteArray packRegisterRequests(QByteArray packed, const QVector<RegisterRequest>& requests)
{
    for (int i = 0; i < std::min(int(requests.size()), RegisterRequestCount); ++i) {
        const int offset = i * RegisterRequestSize;
        writeByte(packed, offset, requests[i].function);
        writeLe16(packed, offset + 1, requests[i].count);
        writeLe16(packed, offset + 3, requests[i].address);
    }
    return packed;
}

QVector<PollEntry> unpackPollEntries(const QByteArray& packed)
{
    QVector<PollEntry> entries(PollEntryCount);
    for (int i = 0; i < PollEntryCount; ++i) {
        const int offset = i * PollEntrySize;
        entries[i].function = readByte(packed, offset);
        entries[i].reserved = readByte(packed, offset + 1);
        entries[i].address = readLe16(packed, offset + 2);
    }
    return entries;
}

QByteArray packPollEntries(QByteArray packed, const QVector<PollEntry>& entries)
{
    for (int i = 0; i < std::min(int(entries.size()), PollEntryCount); ++i) {
        const int offset = i * PollEntrySize;
        writeByte(packed, offset, entries[i].function);
        writeByte(packed, offset + 1, entries[i].reserved);
        writeLe16(packed, offset + 2, entries[i].address);
    }
    return packed;
}

int answerBytes(int function, int count)
{
    if (function == NoFunction)
        return 0;
    if (function == ReadCoilStatus || function == ReadDiscreteInputs)
        return (count + 7) / 8;
    return 2 * count;
}

int remainingBudget(const QVector<RegisterRequest>& requests)
{
    int remaining = RequestBudget;
    for (const RegisterRequest& request : requests) {
        if (request.function != NoFunction)
            remaining -= RegisterRequestSize + answerBytes(request.function, request.count);
    }
    return remaining;
}

int maximumCount(int function, int remaining)
{
    if (function == NoFunction)
        return 0;
    if (remaining < 0)
        return -1;
    if (function == ReadCoilStatus || function == ReadDiscreteInputs)
        return std::min(8 * remaining, MaximumBitCount);
    return remaining / 2;
}

int countLimit(const RegisterRequest& request, int remaining)
{
    const int own = answerBytes(request.function, request.count);
    return std::max(0, maximumCount(request.function, remaining + own));
}

QString addressText(const QString& text)
{
    return capped(withoutLeadingZero(text), MaximumAddress);
}

QString countText(const QString& text, int limit)
{
    return capped(withoutLeadingZero(text), std::max(0, limit));
}

QVector<QString> answerTexts(const QVector<RegisterRequest>& requests, const QByteArray& answers)
{
    QVector<QString> texts;
    int offset = 0;
    for (const RegisterRequest& request : requests) {
        if (request.function == NoFunction) {
            texts.append(QString());
            continue;
        }
        const int length = answerBytes(request.function, request.count);
        const QByteArray answer =
            offset < answers.size() ? answers.mid(offset, length) : QByteArray();
        texts.append(answer.isEmpty()
                         ? QString()
                         : QStringLiteral("0x") + QString::fromLatin1(answer.toHex().toUpper()));
        offset += length;
    }
    return texts;
}

QVector<QString> pollValueTexts(const QByteArray& values)
{
    QVector<QString> texts;
    for (int i = 0; i < PollEntryCount; ++i)
        texts.append(
            QStringLiteral("0x") +
            QStringLiteral("%1").arg(readLe16(values, 2 * i), 4, 16, QLatin1Char('0')).toUpper());
    return texts;
}

} // namespace ModbusRequests
