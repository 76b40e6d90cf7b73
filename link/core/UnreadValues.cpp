#include "link/core/UnreadValues.h"

#include <QStringList>

QString UnreadValues::describe(const QVector<uint16_t>& ids)
{
    QStringList numbers;
    for (uint16_t id : ids)
        numbers.append(QString::number(id));
    return QStringLiteral("parameter(s) %1 could not be read: the device's answers were malformed "
                          "(a wrong size, too short or for another id)")
        .arg(numbers.join(QLatin1String(", ")));
}
