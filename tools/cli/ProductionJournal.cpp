#include "tools/cli/ProductionJournal.h"

#include "params/core/CsvField.h"
#include "production/line/DeviceAnswers.h"

#include <QFile>
#include <QStringList>

namespace {

const QByteArray Header = "time,model,mcu_id,dev_eui,verdict,labels,label_check";

QString otherForm(const QString& path)
{
    return QStringLiteral("%1 is a journal of another form (its first line is not \"%2\"); "
                          "start a new file")
        .arg(path, QString::fromLatin1(Header));
}

} // namespace

bool journalUsable(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    if (file.readLine().trimmed() == Header)
        return true;
    *error = otherForm(path);
    return false;
}

bool appendToJournal(const QString& path, const JournalEntry& entry, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QByteArray line;
    if (file.size() == 0) {
        line = Header + '\n';
    } else {
        file.seek(0);
        const QByteArray header = file.readLine().trimmed();
        if (header != Header) {
            *error = otherForm(path);
            return false;
        }
    }
    // What the device sent is quoted unless it is the 16 digits it should be: a
    // DevEUI "70B3D5E75E000001,passed,3" must not read as a row of its own.
    const auto fromDevice = [](const QString& text) {
        return CsvField::of(text, !text.isEmpty() && !DeviceAnswers::isEui(text));
    };
    line += QStringList{entry.time.toUTC().toString(Qt::ISODate), QString::number(entry.model),
                        fromDevice(entry.mcuId),                  fromDevice(entry.devEui),
                        CsvField::of(entry.verdict),              QString::number(entry.labels),
                        CsvField::of(entry.labelCheck)}
                .join(QLatin1Char(','))
                .toUtf8() +
            '\n';
    if (file.write(line) != line.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
