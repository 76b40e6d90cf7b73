#pragma once

#include "tools/devsim/DeviceProfile.h"

#include <QByteArray>
#include <QHash>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// The protocol side of a device: bytes from the configurator in, the device's
// answers out. Holds the parameter values, the password lock and the receive
// buffer; knows nothing about ports, timing or faults on the line.
// An answer to a read that a device with a fault of its firmware (or a line
// that rewrites bytes and checksum alike) could send: well framed, but not the
// value asked for.
struct MalformedAnswer
{
    enum Kind
    {
        Short,     // a payload of 3 bytes, shorter than any value's header
        UnknownId, // the value under id 0x7FFF, which no device holds
        OtherId    // another parameter's value, well formed for that one
    };
    uint16_t id = 0;
    Kind kind = Short;
    bool afterWrite = false; // only once a settings block has been applied
    int every = 1;           // only every Nth read of the id
};

class SimulatedDevice
{
public:
    // Settings block status bytes the firmware uses.
    enum BlockStatus : uint8_t
    {
        BlockApplied = 0,
        BlockBadChecksum = 1,
        BlockBadRecord = 2,
        BlockAccessDenied = 4
    };
    static constexpr int MaxPasswordAttempts = 3;

    // One well-formed packet taken from the line: its type and the number that
    // names it (parameter id, command code, password or record count).
    struct Received
    {
        uint8_t type = 0;
        uint32_t value = 0;
    };

    struct Output
    {
        QByteArray echo;                     // what the line returns (echo-line models only)
        QVector<Received> received;          // in arrival order
        QVector<QByteArray> answers;         // framed packets, in order
        int rejectedBytes = 0;               // bytes dropped while looking for a valid frame
        bool restartsIntoBootloader = false; // command 2 was taken: nothing after it is
    };

    using Clock = std::function<int64_t()>; // seconds since the epoch

    explicit SimulatedDevice(DeviceProfile profile, std::optional<uint16_t> password = {},
                             Clock clock = {});

    Output receive(const QByteArray& bytes);

    // Stores a value of the parameter's exact size; false for an unknown id or
    // a value of another size.
    bool setValue(uint16_t id, const QByteArray& value);
    QByteArray value(uint16_t id) const;

    // Answers for this id carry one byte more than the parameter's size.
    void setWrongSizeId(std::optional<uint16_t> id) { wrongSizeId = id; }

    // Answers for this id are malformed in this way, inside a valid frame.
    void setMalformedAnswer(std::optional<MalformedAnswer> fault) { malformedAnswer = fault; }

    // A settings block that carries `id` leaves `value` in it instead of what it
    // sent; false when the value is not of the parameter's size.
    bool setAlterOnWrite(uint16_t id, const QByteArray& value);

    const DeviceProfile& profile() const { return deviceProfile; }

    static QByteArray debugText(const QByteArray& text);

private:
    QByteArray answer(uint8_t type, const QByteArray& payload, Received& received);
    QByteArray readParameter(const QByteArray& payload, Received& received);
    QByteArray malformedValue(const QByteArray& header, uint16_t id) const;
    QByteArray writeParameter(const QByteArray& payload, Received& received);
    QByteArray runCommand(const QByteArray& payload, Received& received);
    QByteArray applySettingsBlock(const QByteArray& payload, Received& received);
    QByteArray checkPassword(const QByteArray& payload, Received& received);
    using Record = std::pair<uint16_t, QByteArray>;
    uint8_t settingsBlockStatus(const QByteArray& payload, QVector<Record>& records) const;
    static bool splitRecords(const QByteArray& bytes, QVector<Record>& records);
    void runCommandEffect(uint8_t code);

    DeviceProfile deviceProfile;
    std::optional<uint16_t> password;
    Clock clock;
    QHash<uint16_t, QByteArray> values; // by storage id
    QByteArray rxBuffer;
    std::optional<uint16_t> wrongSizeId;
    std::optional<MalformedAnswer> malformedAnswer;
    std::optional<Record> alterOnWrite;
    int64_t clockOffset = 0;
    int wrongPasswords = 0;
    bool settingsWritten = false;
    int malformedReads = 0; // reads of the malformed answer's id that it could strike
    bool unlocked = false;
};
