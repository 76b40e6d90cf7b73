#include "tests/link/FirmwareTest.h"

#include "link/core/LinkLog.h"
#include "tests/link/Session.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace PacketFormat;
using Outcome = DeviceExchanger::FirmwareOutcome;

namespace {

const QByteArray ReadyLine = "bootloader ready to receive firmware\n";
constexpr int QuietMs = 150;
// The link's waits a tenth as long as the device's: "20 s" pass in 2.
constexpr double TimeScale = 0.1;
const LinkTimeouts Scaled = LinkTimeouts().scaled(TimeScale);
// The longest wait of an update, with room for a loaded machine.
const int WatchdogWaitMs = Scaled.reconnectMs + Scaled.firmwareStartMs + 5000;

int scaledMs(int deviceMs)
{
    return int(deviceMs * TimeScale);
}

QByteArray firmwareImage(int size)
{
    QByteArray image;
    for (int i = 0; i < size; ++i)
        image.append(char(i * 7 + 3));
    return image;
}

// A link in update mode on an open line, the file on disk and every signal of
// the update watched.
struct UpdateSession : Session
{
    UpdateSession(EDeviceType model, const QByteArray& image) : Session(model)
    {
        path = dir.filePath("image.qbf");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(image);
    }

    bool open()
    {
        link.SetFirmwareFilename(path);
        return link.SearchDevice(peer.slavePath());
    }

    int lastPercent() const
    {
        return percents.isEmpty() ? INT_MIN : percents.last().first().toInt();
    }
    QString lastMessage() const
    {
        return messages.isEmpty() ? QString() : messages.last().first().toString();
    }
    bool waitForOutcome(int timeoutMs)
    {
        return QTest::qWaitFor([this] { return outcomes.count() > 0; }, timeoutMs);
    }
    Outcome outcome() const { return outcomes.first().first().value<Outcome>(); }

    // Identified, then told to update: the link waits for the restarted
    // device's bootloader on the reopened port.
    bool switchToBootloader()
    {
        if (!identify(PK20))
            return false;
        link.SetFirmwareFilename(path);
        link.SendCommand(DeviceCommand::GoToBootloader);
        const auto command = peer.nextRequest();
        if (!command || command->value != DeviceCommand::GoToBootloader)
            return false;
        peer.send(emptyAnswer(CommandAnswer) + frame(DebugText, "go to bootloader"));
        return QTest::qWaitFor([this] { return percents.count() == 1; }, 6000) &&
               lastMessage() == QLatin1String("Device reconnected") && lastPercent() == -1;
    }

    // The next connection is an ordinary one: it starts with the plan read.
    bool identifiesNormally()
    {
        if (!link.SearchDevice(peer.slavePath()))
            return false;
        const auto first = peer.nextRequest(3000);
        return first && first->type == ReadParameterRequest && first->value == 1033;
    }

    QTemporaryDir dir;
    QString path;
    QSignalSpy percents{&link, &DeviceExchanger::FWUpdPercent};
    QSignalSpy messages{&link, &DeviceExchanger::FWUpdMessage};
    QSignalSpy outcomes{&link, &DeviceExchanger::FirmwareUpdateFinished};
};

} // namespace

void FirmwareTest::chunkSequence_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("fileSize");
    QTest::addColumn<QList<int>>("chunks"); // the first at the ready line, one per progress packet
    // Each further progress packet is answered with an empty write.
    QTest::newRow("GX-3, 1000 bytes") << int(GX3) << 1000 << QList<int>{80, 256, 256, 256, 152, 0};
    QTest::newRow("GZE, 336 bytes") << int(GZE1) << 336 << QList<int>{80, 256, 0};
    QTest::newRow("GZE v2, 50 bytes") << int(GZE1_V2) << 50 << QList<int>{50, 0};
}

void FirmwareTest::chunkSequence()
{
    QFETCH(int, model);
    QFETCH(int, fileSize);
    QFETCH(QList<int>, chunks);
    const QByteArray image = firmwareImage(fileSize);
    UpdateSession s{EDeviceType(model), image};
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QByteArray sent;
    uint32_t done = 0;
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray chunk = s.peer.bytesWithin(QuietMs);
        QCOMPARE(chunk.size(), chunks.at(i));
        sent += chunk;
        done += uint32_t(chunk.size());
        // The line echoes the chunk before the bootloader asks for the next one;
        // the echo must not be taken for packets or text.
        s.peer.send(chunk + progressFrame(done, uint32_t(fileSize), 0));
    }
    QCOMPARE(s.peer.bytesWithin(QuietMs), QByteArray());
    QCOMPARE(sent, image);
    QCOMPARE(s.percents.count(), chunks.size());
    // Every byte is in, but only the bootloader's end report shows 100.
    QCOMPARE(s.lastPercent(), 99);
    QVERIFY2(!s.log.has("Packet recv, crc bad!"), qPrintable(s.log.lines.join('|')));
    for (const QString& line : s.log.lines)
        QVERIFY2(!line.endsWith(": DELETED"), qPrintable(line));
    QCOMPARE(s.log.count("FW get request"), chunks.size());
}

void FirmwareTest::wholeFileInOneWrite()
{
    const QByteArray image = firmwareImage(5000);
    UpdateSession s(PK20, image);
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(500), image);
    QVERIFY(s.log.has("Send firmware file"));
    // Progress asks for nothing more on a line that takes the file at once.
    s.peer.send(progressFrame(2500, 5000, 0));
    QCOMPARE(s.peer.bytesWithin(QuietMs), QByteArray());
    QCOMPARE(s.lastPercent(), 50);
    QCOMPARE(s.lastMessage(), QString("Uploading firmware..."));
}

void FirmwareTest::percentages_data()
{
    QTest::addColumn<uint>("done");
    QTest::addColumn<uint>("total");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("outOfRange");
    QTest::newRow("a quarter") << 256u << 1000u << 25 << false;
    QTest::newRow("truncated, not rounded") << 999u << 1000u << 99 << false;
    QTest::newRow("all of it, end not yet reported") << 1000u << 1000u << 99 << false;
    QTest::newRow("nothing yet") << 0u << 1000u << 0 << false;
    QTest::newRow("total not known") << 600u << 0u << 0 << false;
    QTest::newRow("large file") << 3000000000u << 4000000000u << 75 << false;
    // A bootloader counting past its total once made the percentage overflow
    // to a negative value, which the window took for a failed update.
    QTest::newRow("done above total") << 1500u << 1000u << 99 << true;
    QTest::newRow("done far above total") << 4294967295u << 1u << 99 << true;
    QTest::newRow("done above a large total") << 4294967295u << 4000000000u << 99 << true;
}

void FirmwareTest::percentages()
{
    QFETCH(uint, done);
    QFETCH(uint, total);
    QFETCH(int, percent);
    QFETCH(bool, outOfRange);
    UpdateSession s(PK20, firmwareImage(100));
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs).size(), 100);
    s.peer.send(progressFrame(done, total, 0));
    QVERIFY(QTest::qWaitFor([&] { return s.percents.count() == 1; }, 2000));
    QCOMPARE(s.lastPercent(), percent);
    QVERIFY(s.log.has(QStringLiteral("FW update percentage %1").arg(percent)));
    QCOMPARE(
        s.log.has(QStringLiteral("FW update progress out of range: %1 of %2").arg(done).arg(total)),
        outOfRange);
    QCOMPARE(s.outcomes.count(), 0);
}

void FirmwareTest::readyLineSplitOverTwoReads()
{
    const QByteArray image = firmwareImage(700);
    UpdateSession s(PK20, image);
    QVERIFY(s.open());
    s.peer.send("boot noise\r\n" + ReadyLine.left(17));
    QCOMPARE(s.peer.bytesWithin(300), QByteArray());
    s.peer.send(ReadyLine.mid(17));
    QCOMPARE(s.peer.bytesWithin(300), image);
}

void FirmwareTest::readyLineWithoutFile_data()
{
    QTest::addColumn<bool>("recover");
    QTest::newRow("the user uploads a file") << true;
    QTest::newRow("the user lets it be") << false;
}

void FirmwareTest::readyLineWithoutFile()
{
    QFETCH(bool, recover);
    const QByteArray image = firmwareImage(400);
    UpdateSession s(PK20, image);
    QSignalSpy inBootloader(&s.link, &DeviceExchanger::DeviceInBootloader);
    QVERIFY(s.link.SearchDevice(s.peer.slavePath()));
    // Identification goes unanswered: a bootloader announces itself instead,
    // and again while nobody sends it a file.
    QVERIFY(s.peer.nextRequest().has_value());
    s.peer.send(ReadyLine);
    QVERIFY(QTest::qWaitFor([&] { return inBootloader.count() == 1; }, 2000));
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs), QByteArray());
    QCOMPARE(inBootloader.count(), 1);
    QCOMPARE(s.connected.count(), 0);
    QCOMPARE(s.exchangeErrors.count(), 0);
    QVERIFY(s.log.has("Device waits in its bootloader"));
    if (!recover) {
        s.link.Disconnect();
        QCOMPARE(s.disconnected.count(), 1);
        return;
    }
    s.link.SetFirmwareFilename(s.path);
    QVERIFY(s.link.RecoverDevice(QString()));
    QCOMPARE(s.peer.bytesWithin(500), image);
    s.peer.send(progressFrame(400, 400, 1));
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(s.outcome(), Outcome::Done);
    QCOMPARE(s.lastPercent(), 100);
}

void FirmwareTest::recoverOnAnotherConnection()
{
    // As quelt-cli does it: a new port, nothing sent until the bootloader speaks.
    const QByteArray image = firmwareImage(300);
    UpdateSession s(GX3, image);
    s.link.setTimeouts(Scaled);
    QVERIFY(!s.link.RecoverDevice(s.peer.slavePath())); // no file set
    s.link.SetFirmwareFilename(s.path);
    QVERIFY(s.link.RecoverDevice(s.peer.slavePath()));
    QCOMPARE(s.peer.bytesWithin(scaledMs(4000)), QByteArray());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs).size(), 80);
    s.peer.send(image.left(80) + progressFrame(80, 300, 0) + ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs).size(), 220);
    QVERIFY(s.log.has("Bootloader ready line repeated"));
    s.peer.send(image.mid(80) + progressFrame(300, 300, 0) + progressFrame(300, 300, 1));
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(s.outcome(), Outcome::Done);
    QVERIFY(s.identifiesNormally());
}

void FirmwareTest::readyLineAroundFirstEcho_data()
{
    // What reaches the link after the first chunk, read by read: "ready" is a
    // ready line the bootloader repeated before that chunk reached it, "head"
    // and "tail" the two halves of one, "echo" the chunk coming back on the
    // line and "report" the progress packet asking for the next chunk.
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("ahead of the echo") << QStringList{"ready echo report"};
    QTest::newRow("ahead of the echo, read alone") << QStringList{"ready", "echo report"};
    QTest::newRow("split ahead of the echo") << QStringList{"head", "tail echo report"};
    QTest::newRow("twice ahead of the echo") << QStringList{"ready ready echo report"};
    QTest::newRow("between the echo and the report") << QStringList{"echo ready report"};
}

void FirmwareTest::readyLineAroundFirstEcho()
{
    QFETCH(QStringList, reads);
    const QByteArray image = firmwareImage(300);
    UpdateSession s(GX3, image);
    s.link.setTimeouts(Scaled);
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs), image.left(80));
    const QHash<QString, QByteArray> parts{{"ready", ReadyLine},
                                           {"head", ReadyLine.left(11)},
                                           {"tail", ReadyLine.mid(11)},
                                           {"echo", image.left(80)},
                                           {"report", progressFrame(80, 300, 0)}};
    for (const QString& read : reads) {
        QByteArray bytes;
        for (const QString& part : read.split(' '))
            bytes += parts.value(part);
        s.peer.send(bytes);
        // Each read alone; nothing goes out before the report.
        if (read != reads.last())
            QCOMPARE(s.peer.bytesWithin(QuietMs), QByteArray());
    }
    QCOMPARE(s.peer.bytesWithin(QuietMs), image.mid(80));
    QVERIFY(s.log.has("Bootloader ready line repeated"));
    s.peer.send(image.mid(80) + progressFrame(300, 300, 0) + progressFrame(300, 300, 1));
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(s.outcome(), Outcome::Done);
    QCOMPARE(s.exchangeErrors.count(), 0);
    for (const QString& line : s.log.lines)
        QVERIFY2(!line.endsWith(": DELETED"), qPrintable(line));
}

void FirmwareTest::unusableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("directory") << "directory";
}

void FirmwareTest::unusableFile()
{
    QFETCH(QString, kind);
    UpdateSession s(GX3, kind == "empty" ? QByteArray() : firmwareImage(10));
    if (kind == "missing")
        QFile::remove(s.path);
    if (kind == "directory") {
        QFile::remove(s.path);
        QVERIFY(QDir(s.dir.path()).mkdir("image.qbf"));
    }
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(s.outcome(), Outcome::FileUnreadable);
    QVERIFY(s.log.has("Error firmware file opening"));
    QCOMPARE(s.peer.bytesWithin(QuietMs), QByteArray());
    QCOMPARE(s.disconnected.count(), 1);
    QCOMPARE(s.lastPercent(), -1);
}

void FirmwareTest::bootloaderOutcomes_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("percent");
    QTest::newRow("done") << 1 << int(Outcome::Done)
                          << "Frimware uploading done, device disconnected" << 100;
    QTest::newRow("failed") << 2 << int(Outcome::Failed)
                            << "Frimware uploading failed, device disconnected" << -1;
    QTest::newRow("flash corrupted")
        << 3 << int(Outcome::FlashCorrupted)
        << "Can't update firmware, flash memory corruption. Device disconnected" << -2;
}

void FirmwareTest::bootloaderOutcomes()
{
    QFETCH(int, state);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QFETCH(int, percent);
    UpdateSession s(PK20, firmwareImage(300));
    s.link.setTimeouts(Scaled);
    QVERIFY(s.open());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs).size(), 300);
    s.peer.send(progressFrame(150, 300, 0) + progressFrame(300, 300, uint8_t(state)));
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(int(s.outcome()), outcome);
    QCOMPARE(s.lastMessage(), message);
    QCOMPARE(s.lastPercent(), percent);
    QCOMPARE(s.disconnected.count(), 1);
    // The watchdog the last progress packet started is over with the update.
    QTest::qWait(Scaled.firmwareProgressMs + 500);
    QCOMPARE(s.exchangeErrors.count(), 0);
    QCOMPARE(s.outcomes.count(), 1);

    // Every ending leaves update mode: the next connection identifies the
    // device as usual, clock and plans included.
    QVERIFY(s.identifiesNormally());
}

void FirmwareTest::progressOutsideUpload_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("updateMode"); // a file chosen, the bootloader not ready yet
    QTest::newRow("running, ordinary connection") << 0 << false;
    QTest::newRow("done, ordinary connection") << 1 << false;
    QTest::newRow("failed, ordinary connection") << 2 << false;
    QTest::newRow("flash corrupted, ordinary connection") << 3 << false;
    QTest::newRow("done, before the ready line") << 1 << true;
    QTest::newRow("running, before the ready line") << 0 << true;
}

void FirmwareTest::progressOutsideUpload()
{
    QFETCH(int, state);
    QFETCH(bool, updateMode);
    UpdateSession s(PK20, firmwareImage(300));
    s.link.setTimeouts(Scaled);
    if (updateMode) {
        // Before the ready line nothing has been sent that could be reported on.
        QVERIFY(s.open());
        s.peer.send(progressFrame(300, 300, uint8_t(state)));
        QTest::qWait(QuietMs);
        QCOMPARE(s.percents.count(), 0);
        QCOMPARE(s.outcomes.count(), 0);
        s.peer.send(ReadyLine);
        QCOMPARE(s.peer.bytesWithin(QuietMs).size(), 300);
        s.peer.send(progressFrame(300, 300, 1));
        QVERIFY(s.waitForOutcome(2000));
        QCOMPARE(int(s.outcome()), int(Outcome::Done));
        return;
    }
    QVERIFY(s.identify(PK20));
    s.peer.send(progressFrame(300, 300, uint8_t(state)));
    // No progress shown, no ending reported, the line kept; and no watchdog
    // started that would end the connection later.
    QTest::qWait(Scaled.firmwareProgressMs + 500);
    QCOMPARE(s.percents.count(), 0);
    QCOMPARE(s.outcomes.count(), 0);
    QCOMPARE(s.disconnected.count(), 0);
    QCOMPARE(s.exchangeErrors.count(), 0);
    s.link.LoadState();
    QVERIFY(s.serveUntilQuiet(PK20) > 0);
    QCOMPARE(s.stateLoaded.count(), 1);
}

void FirmwareTest::switchText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("switches");
    QTest::newRow("alone") << QByteArray("go to bootloader") << true;
    QTest::newRow("inside longer text") << QByteArray("cmd 2: go to bootloader\r\n") << true;
    QTest::newRow("other case") << QByteArray("Go to bootloader") << false;
    QTest::newRow("cut short") << QByteArray("go to bootload") << false;
}

void FirmwareTest::switchText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, switches);
    Session s(PK20);
    QVERIFY(s.identify(PK20));
    QSignalSpy messages(&s.link, &DeviceExchanger::FWUpdMessage);
    s.link.LoadState();
    QVERIFY(s.peer.nextRequest().has_value());
    s.peer.send(frame(DebugText, text));
    QVERIFY(QTest::qWaitFor([&] { return s.printf.count() == 1; }, 2000));
    QCOMPARE(s.printf.first().first().toString(), QString::fromLatin1(text));
    QCOMPARE(s.disconnected.count(), switches ? 1 : 0);
    QCOMPARE(messages.count(), switches ? 1 : 0);
    if (!switches)
        return;
    QCOMPARE(messages.first().first().toString(), QString("Wait for device reconnection..."));
    QVERIFY(s.log.has("Ready to start FW update, reconnect to device"));
    // Without a file the restarted device is identified again.
    QVERIFY(QTest::qWaitFor([&] { return messages.count() == 2; }, 6000));
    QCOMPARE(messages.last().first().toString(), QString("Device reconnected"));
    const auto request = s.peer.nextRequest(3000);
    QVERIFY(request.has_value());
}

void FirmwareTest::watchdog_data()
{
    QTest::addColumn<bool>("readyLine");
    QTest::addColumn<QString>("message");
    QTest::newRow("bootloader never speaks")
        << false << "The bootloader did not answer, device disconnected";
    QTest::newRow("no progress after the file")
        << true
        << "Connection with device is lost during the upload. Plug the device in again and "
           "upload the firmware again to bring it back";
}

void FirmwareTest::watchdog()
{
    QFETCH(bool, readyLine);
    QFETCH(QString, message);
    UpdateSession s(PK20, firmwareImage(64));
    s.link.setTimeouts(Scaled);
    QVERIFY(s.switchToBootloader());
    if (readyLine) {
        s.peer.send(ReadyLine);
        QCOMPARE(s.peer.bytesWithin(500).size(), 64);
    }
    // Given up only after the long first wait, not after the 5 s between reports.
    QTest::qWait(scaledMs(20000));
    QCOMPARE(s.outcomes.count(), 0);
    QVERIFY(s.waitForOutcome(WatchdogWaitMs));
    QCOMPARE(s.outcome(), Outcome::ConnectionLost);
    QCOMPARE(s.exchangeErrors.last().first().toString(), QString("Connection with device is lost"));
    QCOMPARE(s.lastMessage(), message);
    QCOMPARE(s.lastPercent(), -1);
    // The link connects again without a restart of the program, as usual.
    QVERIFY(s.identifiesNormally());
}

void FirmwareTest::slowBootloader_data()
{
    QTest::addColumn<int>("readyAfterMs");  // from reopening the port
    QTest::addColumn<int>("reportAfterMs"); // from the file to the first report
    QTest::newRow("ready line after 20 s") << 20000 << 0;
    QTest::newRow("erases its flash for 20 s before reporting") << 0 << 20000;
}

void FirmwareTest::slowBootloader()
{
    QFETCH(int, readyAfterMs);
    QFETCH(int, reportAfterMs);
    const QByteArray image = firmwareImage(2000);
    UpdateSession s(PK20, image);
    s.link.setTimeouts(Scaled);
    QVERIFY(s.switchToBootloader());
    QCOMPARE(s.peer.bytesWithin(scaledMs(readyAfterMs)), QByteArray());
    s.peer.send(ReadyLine);
    QCOMPARE(s.peer.bytesWithin(QuietMs), image);
    QTest::qWait(scaledMs(reportAfterMs));
    for (uint32_t done : {1000u, 2000u}) {
        s.peer.send(progressFrame(done, 2000, 0));
        QTest::qWait(scaledMs(3000));
    }
    s.peer.send(progressFrame(2000, 2000, 1));
    QVERIFY(s.waitForOutcome(2000));
    QCOMPARE(s.outcome(), Outcome::Done);
    QCOMPARE(s.exchangeErrors.count(), 0);
    QCOMPARE(s.lastPercent(), 100);
}

void FirmwareTest::keysAreMaskedInTheTrace()
{
    Session s(PK20);
    QVERIFY(s.identify(PK20));
    const QByteArray key = QByteArray::fromHex("41424344454647484142434445464748"); // "ABCDEFGH..."
    // A damaged answer carrying the AppKey, and the same answer behind text.
    QByteArray damaged = valueAnswer(58, key);
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x55);
    s.link.LoadSettings();
    QVERIFY(s.peer.nextRequest().has_value());
    s.peer.send(damaged);
    s.peer.send("text before " + valueAnswer(59, key) + "\n");
    QTest::qWait(300);
    QVERIFY(s.log.has("Packet recv, crc bad!"));
    for (const QString& line : s.log.lines)
        QVERIFY2(!line.contains("ABCDEFGH"), qPrintable(line));
    QCOMPARE(LinkLog::maskSecrets(valueAnswer(16, "ABCD")), valueAnswer(16, "ABCD"));
    QByteArray password = frame(PasswordRequest, QByteArray(4, '\0') + "\x2B\x1A");
    QVERIFY(!LinkLog::maskSecrets(password).contains("\x2B\x1A"));
}
