#include "production/ledger/LedgerExport.h"

#include "production/labels/LabelQrForm.h"

#include <QStringList>

namespace {

// A field is quoted when it holds the separator, a quote or a line end.
QString field(const QString& text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString LedgerExport::csvRow(const QStringList& fields, QChar separator)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& text : fields)
        quoted.append(field(text, separator));
    return quoted.join(separator) + QLatin1Char('\n');
}

QString LedgerExport::qrText(const QString& appEui, const QString& devEui, const QString& profileId)
{
    return LabelQrText::tr005(appEui, devEui, profileId, QString());
}

bool LedgerExport::isProfileId(const QString& text)
{
    return LabelQrText::isProfileId(text);
}

QString LedgerExport::plainCsv(const QList<ProgrammedRecord>& records, bool withKeys,
                               const QString& profileId)
{
    const QChar comma(QLatin1Char(','));
    QStringList header{QStringLiteral("dev_eui"), QStringLiteral("app_eui")};
    if (withKeys)
        header.append(QStringLiteral("app_key"));
    header << QStringLiteral("mcu_id") << QStringLiteral("station")
           << QStringLiteral("programmed_at") << QStringLiteral("qr");
    QString text = csvRow(header, comma);
    for (const ProgrammedRecord& record : records) {
        QStringList fields{record.devEui, record.appEui};
        if (withKeys)
            fields.append(record.appKey);
        fields << record.mcuId << record.station << record.programmedAt
               << qrText(record.appEui, record.devEui, profileId);
        text += csvRow(fields, comma);
    }
    return text;
}

QString LedgerExport::networkCsv(const QList<ProgrammedRecord>& records, bool withKeys)
{
    const QChar semicolon(QLatin1Char(';'));
    QStringList header{QStringLiteral("id"), QStringLiteral("dev_eui"), QStringLiteral("join_eui")};
    if (withKeys)
        header.append(QStringLiteral("app_key"));
    QString text = csvRow(header, semicolon);
    for (const ProgrammedRecord& record : records) {
        // Device ids are lower case with hyphens; the DevEUI makes them unique.
        QStringList fields{QStringLiteral("eui-") + record.devEui.toLower(), record.devEui,
                           record.appEui};
        if (withKeys)
            fields.append(record.appKey);
        text += csvRow(fields, semicolon);
    }
    return text;
}
