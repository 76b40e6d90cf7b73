#pragma once

#include "link/core/PacketFormat.h"
#include "tests/support/PluggedName.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// One packet the configurator wrote, as the device end of the line sees it.
struct WireRequest
{
    uint8_t type = 0;
    uint32_t counter = 0;
    uint16_t value = 0; // parameter id, command code or password; 0 for a settings block
    QByteArray frame;
};

// The device end of a real pseudo-terminal, driven by the test itself where a
// hand-made byte sequence shows a parser case more clearly than the simulator.
class PtyPeer
{
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    QString slavePath() const { return path; }
    // The line as a plugged USB port is named; gone with the peer.
    QString pluggedPath() const { return plugged->path(); }
    int slaveBaudRate() const;

    void send(const QByteArray& bytes);

    // Spins the event loop until the configurator has written one whole packet.
    std::optional<WireRequest> nextRequest(int timeoutMs = 2000);
    // Every packet written within the given time.
    QList<WireRequest> requestsWithin(int timeoutMs);
    // Raw bytes (a firmware file is no packet) written within the given time.
    QByteArray bytesWithin(int timeoutMs);

    // Answers the way a device with zeroed values would (type for 1007).
    void answer(const WireRequest& request, uint8_t deviceType);

private:
    void readAvailable();
    std::optional<WireRequest> takeRequest();

    int master = -1;
    int slave = -1; // kept open so the line survives the configurator closing it
    QString path;
    std::unique_ptr<PluggedName> plugged;
    QByteArray received;
};

// Packets from the device.
QByteArray valueAnswer(uint16_t id, const QByteArray& value);
QByteArray valueAnswerWithSize(uint16_t id, uint8_t size, const QByteArray& value);
QByteArray statusAnswer(PacketFormat::PacketType type, uint8_t status);
QByteArray emptyAnswer(PacketFormat::PacketType type);
