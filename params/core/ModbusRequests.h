#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

// The Modbus master of the PK-28 and the HB-6: which registers the device polls,
// how those requests are packed into their settings, and what the polled
// devices answered. Nothing here needs a widget.
namespace ModbusRequests {

enum Function : uint8_t
{
    NoFunction = 0,
    ReadCoilStatus = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
};

// The function chooser's items, in list order, with the function code as data.
struct FunctionItem
{
    const char* text;
    int function;
};
extern const FunctionItem FunctionItems[5];

// One PK-28 register request (5 bytes in parameter 113).
struct RegisterRequest
{
    uint8_t function = NoFunction;
    uint16_t count = 0;
    uint16_t address = 0;
};

constexpr int RegisterRequestCount = 6;
constexpr int RegisterRequestSize = 5;

QVector<RegisterRequest> unpackRegisterRequests(const QByteArray& packed);
// Writes the requests over `packed`, entry by entry; bytes beyond them are kept.
QByteArray packRegisterRequests(QByteArray packed, const QVector<RegisterRequest>& requests);

// One HB-6 poll entry (4 bytes in parameter 93). The second byte of an entry is
// not the form's: it travels back to the device as it was read.
struct PollEntry
{
    uint8_t function = NoFunction;
    uint8_t reserved = 0;
    uint16_t address = 0;
};

constexpr int PollEntryCount = 10;
constexpr int PollEntrySize = 4;

QVector<PollEntry> unpackPollEntries(const QByteArray& packed);
QByteArray packPollEntries(QByteArray packed, const QVector<PollEntry>& entries);

// The device keeps 45 bytes for the descriptions of its requests and their answers.
constexpr int RequestBudget = 45;

// Bytes of answer a request asks for: a bit per coil or input, two bytes per register.
int answerBytes(int function, int count);

// What remains of the budget after the requests; negative when they ask too much.
int remainingBudget(const QVector<RegisterRequest>& requests);

// How many more items a request of this function could ask for with `remaining`
// bytes left: 0 without a function, -1 once the budget is exceeded.
int maximumCount(int function, int remaining);

// The largest count one request may hold while the others keep theirs: what it
// holds now plus what is left. Never below 0.
int countLimit(const RegisterRequest& request, int remaining);

// The address and count texts as the edits keep them: a leading zero allows no
// more digits, an address stops at 65535 and a count at `limit`.
QString addressText(const QString& text);
QString countText(const QString& text, int limit);

// The answer of each request with a function, laid out one after another in
// `answers` (state value 1091). Requests without a function get an empty text;
// bytes beyond the end of `answers` are never read.
QVector<QString> answerTexts(const QVector<RegisterRequest>& requests, const QByteArray& answers);

// The ten 16-bit values the HB-6 polled (state value 1054), as "0x" and four digits.
QVector<QString> pollValueTexts(const QByteArray& values);

} // namespace ModbusRequests
