#include "tools/cli/ProductionJournal.h"

#include "params/core/CsvField.h"
#include "production/line/DeviceAnswers.h"

#include <QFile>
#include <QStringList>

bool appendToJournal(const QString& path, const JournalEntry& entry, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        *error = file.errorString();
        return false;
    }
    QByteArray line;
    if (file.size() == 0)
        line = "time,model,mcu_id,dev_eui,verdict,labels\n";
    // What the device sent is quoted unless it is the 16 digits it should be: a
    // DevEUI "70B3D5E75E000001,passed,3" must not read as a row of its own.
    const auto fromDevice = [](const QString& text) {
        return CsvField::of(text, !text.isEmpty() && !DeviceAnswers::isEui(text));
    };
    line += QStringList{entry.time.toUTC().toString(Qt::ISODate), QString::number(entry.model),
                        fromDevice(entry.mcuId), fromDevice(entry.devEui),
                        CsvField::of(entry.verdict), QString::number(entry.labels)}
                .join(QLatin1Char(','))
                .toUtf8() +
            '\n';
    if (file.write(line) != line.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
