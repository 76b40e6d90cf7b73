// The production line's keys file: every line a record. The first byte picks
// the device identifier and whether the input is one record among well-formed
// ones or a whole file on disk; the rest is the record or the file.
#include "production/line/KeysFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString ids[] = {QStringLiteral("0123456789ABCDEF"), QStringLiteral("FEDCBA9876543210"),
                       QString(), QStringLiteral("0123")};

// A record as an operator's file has it: bytes parted by colons, fields by bars.
QString record(int number, const QString& takenBy = QString())
{
    QString line = QStringLiteral("%1 | 70:B3:D5:E7:5E:00:00:%2 | 70:B3:D5:E7:5E:00:00:00 | "
                                  "00:01:02:03:04:05:06:07:08:09:0A:0B:0C:0D:0E:0F")
                       .arg(number, 8, 10, QLatin1Char('0'))
                       .arg(number, 2, 16, QLatin1Char('0'));
    return takenBy.isEmpty() ? line : line + QLatin1Char(' ') + takenBy;
}

// Used records of other devices and of the first identifier, and an unused
// record, around the input.
QStringList around(const QString& input)
{
    return {record(1, QStringLiteral("1111111111111111")), input, record(3),
            record(4, QStringLiteral("0123456789ABCDEF"))};
}

QString keysPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("keys.txt"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QString& mcuId = ids[data[0] & 3];
    const QByteArray input = FuzzSupport::bytes(data + 1, size - 1);
    if (data[0] & 4) {
        QStringList lines = around(QString::fromLocal8Bit(input));
        KeysRecords::take(lines, mcuId);
        return 0;
    }
    QFile file(keysPath());
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(input);
    file.close();
    KeysFile(keysPath(), 0).take(mcuId);
    return 0;
}
