#include "production/ledger/LedgerImportFile.h"

#include "production/line/KeysFile.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

namespace {

// A used record ends in one space and the 16 upper-case digits of the device
// that took it.
QString markOf(const QString& line)
{
    static const QRegularExpression mark(QStringLiteral(" ([0-9A-F]{16})$"));
    return mark.match(line).captured(1);
}

QString problem(int line, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

} // namespace

ImportFile readImportFile(const QByteArray& bytes)
{
    ImportFile file;
    file.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    QStringList lines = QString::fromLocal8Bit(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QHash<QString, int> devEuis, devices; // first line of each
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int number = index + 1;
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<KeyRecord> keys = KeysRecords::parse(line);
        if (!keys) {
            file.problems.append(problem(
                number, KeysRecords::describe(
                            KeysRecords::badField(line).value_or(KeysRecords::Field::AppKey))));
            file.badLayout = true;
            continue;
        }
        ImportRecord record{
            number,
            {keys->devEui.toUpper(), keys->appEui.toUpper(), keys->appKey.toUpper()},
            QString()};
        if (line.size() > KeysRecords::MaxUnusedLength) {
            record.mcuId = markOf(line);
            if (record.mcuId.isEmpty()) {
                file.problems.append(problem(
                    number, QStringLiteral("a used record without the identifier of its device")));
                continue;
            }
            if (devices.contains(record.mcuId)) {
                file.problems.append(problem(number, QStringLiteral("device %1 took line %2 too")
                                                         .arg(record.mcuId)
                                                         .arg(devices.value(record.mcuId))));
                continue;
            }
            devices.insert(record.mcuId, number);
        }
        if (devEuis.contains(record.keys.devEui)) {
            file.problems.append(problem(number, QStringLiteral("DevEUI %1 is on line %2 too")
                                                     .arg(record.keys.devEui)
                                                     .arg(devEuis.value(record.keys.devEui))));
            continue;
        }
        devEuis.insert(record.keys.devEui, number);
        file.records.append(record);
    }
    return file;
}
