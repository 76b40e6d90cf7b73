#include "tests/link/FramerTest.h"

#include "link/core/PacketFormat.h"
#include "link/core/PacketFramer.h"

#include <QtTest>

using namespace PacketFormat;
using Reads = QList<QByteArray>;

namespace {

const QByteArray ReadyLine("bootloader ready to receive firmware\n");

QByteArray valueOf1001()
{
    QByteArray payload(4, '\0');
    appendLe16(payload, 1001);
    payload.append(char(8));
    payload.append(QByteArray(8, '\0'));
    return frame(ParameterValue, payload);
}

// A request of ours as an echoing line returns it.
QByteArray ownRequest()
{
    QByteArray payload(4, '\0');
    appendLe16(payload, 1001);
    return frame(ReadParameterRequest, payload);
}

QString describe(const PacketFramer::Piece& piece)
{
    using Kind = PacketFramer::PieceKind;
    switch (piece.kind) {
    case Kind::Frame:
        return QStringLiteral("frame %1").arg(QString::fromLatin1(piece.bytes.toHex()));
    case Kind::TextLine:
        return QStringLiteral("line %1").arg(QString::fromLatin1(piece.bytes));
    case Kind::ReadyLine:
        return QStringLiteral("ready %1").arg(piece.size);
    case Kind::RepeatedReadyLine:
        return QStringLiteral("repeated ready %1").arg(piece.size);
    case Kind::Echo:
        return QStringLiteral("echo %1").arg(piece.size);
    case Kind::Resync:
        return QStringLiteral("resync %1").arg(piece.size);
    case Kind::Overflow:
        return QStringLiteral("overflow %1").arg(piece.size);
    }
    return QString();
}

QString frameOf(const QByteArray& packet)
{
    return QStringLiteral("frame %1").arg(QString::fromLatin1(packet.toHex()));
}

} // namespace

void FramerTest::pieces_data()
{
    QTest::addColumn<Reads>("reads");
    QTest::addColumn<int>("echoOwed");
    QTest::addColumn<bool>("uploading");
    QTest::addColumn<QStringList>("pieces"); // in the order they are handed out
    QTest::addColumn<int>("held");
    const QByteArray value = valueOf1001();
    const QString valueFrame = frameOf(value);

    QTest::newRow("one packet") << Reads{value} << 0 << false << QStringList{valueFrame} << 0;
    QTest::newRow("two packets in one read")
        << Reads{value + value} << 0 << false << QStringList{valueFrame, valueFrame} << 0;
    for (int cut : {1, 3, 4, 10, 16})
        QTest::addRow("packet over two reads, cut at %d", cut)
            << Reads{value.left(cut), value.mid(cut)} << 0 << false << QStringList{valueFrame} << 0;
    QTest::newRow("packet not yet whole")
        << Reads{value.left(10)} << 0 << false << QStringList{} << 10;
    QTest::newRow("own request echoed")
        << Reads{ownRequest() + value} << 0 << false << QStringList{"echo 12", valueFrame} << 0;
    // A damaged packet is still a packet: its reader tells it by its checksum.
    QByteArray damaged = value;
    damaged[damaged.size() - 1] = char(damaged.back() ^ 0x5A);
    QTest::newRow("checksum spoilt")
        << Reads{damaged} << 0 << false << QStringList{frameOf(damaged)} << 0;

    QTest::newRow("line") << Reads{"boot ok\n"} << 0 << false << QStringList{"line boot ok"} << 0;
    QTest::newRow("unfinished line") << Reads{"boot ok"} << 0 << false << QStringList{} << 7;
    QTest::newRow("two lines") << Reads{"a\nb\n"} << 0 << false << QStringList{"line a", "line b"}
                               << 0;
    QTest::newRow("line then packet")
        << Reads{"boot ok\n" + value} << 0 << false << QStringList{"line boot ok", valueFrame} << 0;
    // The sync byte is part of the unfinished line until a line feed ends it.
    QTest::newRow("unfinished line then packet")
        << Reads{"boot ok" + value} << 0 << false << QStringList{} << 7 + value.size();
    QTest::newRow("line ended in a later read")
        << Reads{"boot", " ok\n"} << 0 << false << QStringList{"line boot ok"} << 0;
    QTest::newRow("longest unended line held")
        << Reads{QByteArray(4096, 'x')} << 0 << false << QStringList{} << 4096;
    QTest::newRow("garbage without line end bounded")
        << Reads{QByteArray(5000, 'x'), value} << 0 << false
        << QStringList{"overflow 5000", valueFrame} << 0;

    QTest::newRow("length 65530: resync") << Reads{QByteArray::fromHex("aafaff07") + value} << 0
                                          << false << QStringList{"resync 4", valueFrame} << 0;
    QTest::newRow("length 65535: resync") << Reads{QByteArray::fromHex("aaffff07") + value} << 0
                                          << false << QStringList{"resync 4", valueFrame} << 0;
    QTest::newRow("bare header: resync") << Reads{QByteArray::fromHex("aafcff") + value} << 0
                                         << false << QStringList{"resync 3", valueFrame} << 0;
    // No sync byte follows: one byte goes, and the rest is text.
    QTest::newRow("false sync byte then text")
        << Reads{QByteArray::fromHex("aaffff") + "x\n"} << 0 << false
        << QStringList{"resync 1", QString::fromLatin1("line \xff\xffx")} << 0;

    QTest::newRow("echo of the file, then the answer")
        << Reads{QByteArray(80, 'Z') + value} << 80 << true << QStringList{"echo 80", valueFrame}
        << 0;
    QTest::newRow("echo over two reads")
        << Reads{QByteArray(50, 'Z'), QByteArray(30, 'Z') + value} << 80 << true
        << QStringList{"echo 50", "echo 30", valueFrame} << 0;
    // Echo still owed swallows what looks like a packet.
    QTest::newRow("echo owed beyond the read")
        << Reads{value} << 80 << true << QStringList{QStringLiteral("echo %1").arg(value.size())}
        << 0;
    QTest::newRow("ready line ahead of the echo")
        << Reads{ReadyLine + QByteArray(80, 'Z') + value} << 80 << true
        << QStringList{"repeated ready 37", "echo 80", valueFrame} << 0;
    QTest::newRow("start of a ready line ahead of the echo")
        << Reads{ReadyLine.left(10), ReadyLine.mid(10) + QByteArray(80, 'Z')} << 80 << true
        << QStringList{"repeated ready 37", "echo 80"} << 0;
    QTest::newRow("ready line: the file goes out")
        << Reads{"restart\n" + ReadyLine + value} << 0 << false
        << QStringList{QStringLiteral("ready %1").arg(8 + ReadyLine.size() + value.size())} << 0;
    QTest::newRow("ready line during the upload")
        << Reads{value + ReadyLine} << 0 << true << QStringList{"repeated ready 37", valueFrame}
        << 0;
    QTest::newRow("ready line alone during the upload")
        << Reads{ReadyLine} << 0 << true << QStringList{"repeated ready 37"} << 0;
}

void FramerTest::pieces()
{
    QFETCH(Reads, reads);
    QFETCH(int, echoOwed);
    QFETCH(bool, uploading);
    QFETCH(QStringList, pieces);
    QFETCH(int, held);
    PacketFramer framer;
    framer.expectEcho(uint32_t(echoOwed));
    if (uploading)
        framer.startUpload();
    QStringList handed;
    int received = 0;
    int accounted = 0;
    for (const QByteArray& read : qAsConst(reads)) {
        framer.receive(read);
        received += read.size();
        while (const std::optional<PacketFramer::Piece> piece = framer.next()) {
            handed.append(describe(*piece));
            accounted += piece->size;
        }
    }
    QCOMPARE(handed, pieces);
    QCOMPARE(framer.held(), held);
    // Every byte is handed out in a piece or still held: none is lost or counted twice.
    QCOMPARE(accounted + framer.held(), received);
}

void FramerTest::resetForgetsTheLine()
{
    PacketFramer framer;
    framer.expectEcho(80);
    framer.startUpload();
    framer.receive(QByteArray(10, 'Z') + "partial");
    framer.reset();
    QCOMPARE(framer.held(), 0);
    QVERIFY(!framer.next());
    // The echo owed is gone with the line: a packet is a packet again.
    const QByteArray value = valueOf1001();
    framer.receive(value);
    const std::optional<PacketFramer::Piece> piece = framer.next();
    QVERIFY(piece);
    QCOMPARE(describe(*piece), frameOf(value));
}
