#include "tools/cli/ProductionJournal.h"

#include <QFile>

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
    line += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                .arg(entry.time.toUTC().toString(Qt::ISODate))
                .arg(entry.model)
                .arg(entry.mcuId, entry.devEui, entry.verdict)
                .arg(entry.labels)
                .arg(entry.labelCheck)
                .toUtf8();
    if (file.write(line) != line.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
