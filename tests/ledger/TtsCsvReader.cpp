#include "tests/ledger/TtsCsvReader.h"

#include <QRegularExpression>
#include <QStringList>
#include <optional>

namespace {

// The fields of one line; nullopt when a quote is left open.
std::optional<QStringList> fields(const QString& line, QChar delimiter)
{
    QStringList result;
    QString field;
    bool quoted = false;
    for (int at = 0; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (at + 1 < line.size() && line.at(at + 1) == QLatin1Char('"'))
                field += line.at(++at);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == delimiter) {
            result.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    result.append(field);
    return result;
}

bool hexOf(const QString& text, int digits)
{
    return QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{%1}$").arg(digits))
        .match(text)
        .hasMatch();
}

QString problem(int line, const QString& text)
{
    return QStringLiteral("line %1: %2").arg(line).arg(text);
}

} // namespace

TtsCsvRead readTtsCsv(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return {{}, QStringLiteral("no header row")};
    const QString& headerLine = lines.first();
    const QChar delimiter =
        headerLine.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    const std::optional<QStringList> header = fields(headerLine, delimiter);
    if (!header)
        return {{}, problem(1, QStringLiteral("open quote"))};
    QHash<QString, int> column;
    for (int index = 0; index < header->size(); ++index) {
        QString name = header->at(index).trimmed();
        if (name == QLatin1String("app_eui"))
            name = QStringLiteral("join_eui");
        column.insert(name, index);
    }
    if (!column.contains(QStringLiteral("dev_eui")) || !column.contains(QStringLiteral("join_eui")))
        return {{}, QStringLiteral("dev_eui and join_eui are required columns")};
    TtsCsvRead read;
    for (int number = 1; number < lines.size(); ++number) {
        const std::optional<QStringList> row = fields(lines.at(number), delimiter);
        if (!row || row->size() != header->size())
            return {{}, problem(number + 1, QStringLiteral("not as many fields as the header"))};
        auto value = [&](const char* name) {
            const int index = column.value(QLatin1String(name), -1);
            return index < 0 ? QString() : row->at(index);
        };
        const TtsCsvDevice device{value("id"),
                                  value("dev_eui"),
                                  value("join_eui"),
                                  value("name"),
                                  value("frequency_plan_id"),
                                  value("lorawan_version"),
                                  value("lorawan_phy_version"),
                                  value("app_key")};
        if (!hexOf(device.devEui, 16) || !hexOf(device.joinEui, 16))
            return {{}, problem(number + 1, QStringLiteral("an EUI is not 16 hexadecimal digits"))};
        static const QRegularExpression id(QStringLiteral("^[a-z0-9](?:-?[a-z0-9]){2,35}$"));
        if (!device.id.isEmpty() && !id.match(device.id).hasMatch())
            return {{}, problem(number + 1, QStringLiteral("the id is not a device id"))};
        if (column.contains(QStringLiteral("app_key")) && !hexOf(device.appKey, 32))
            return {{},
                    problem(number + 1, QStringLiteral("app_key is not 32 hexadecimal digits"))};
        read.devices.append(device);
    }
    return read;
}
