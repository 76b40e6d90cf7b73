#include "tools/cli/ProductionJournal.h"

#include <QFile>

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
    line += QStringLiteral("%1,%2,%3,%4,%5,%6\n")
                .arg(entry.time.toUTC().toString(Qt::ISODate))
                .arg(entry.model)
                .arg(entry.mcuId, entry.devEui, entry.verdict)
                .arg(entry.labels)
                .toUtf8();
    if (file.write(line) != line.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
