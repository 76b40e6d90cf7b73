#include "tests/ledger/LedgerFixture.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"

const QStringList& LedgerFixture::backends()
{
    static const QStringList names{QStringLiteral("sqlite"), QStringLiteral("postgresql")};
    return names;
}

bool LedgerFixture::start(QString* why)
{
    postgres = std::make_unique<PostgresServer>();
    if (!postgres->started())
        *why = QStringLiteral("the test's PostgreSQL server did not start: ") + postgres->error();
    return postgres->started();
}

QString LedgerFixture::freshLedger(const QString& backend)
{
    const QString name = QStringLiteral("ledger%1").arg(++made);
    if (backend == QLatin1String("sqlite"))
        return QStringLiteral("sqlite:") + dir.filePath(name + QStringLiteral(".db"));
    return postgres->createDatabase(name);
}

QString LedgerFixture::ledgerWithKeys(const QString& backend, int count)
{
    const QString url = freshLedger(backend);
    QByteArray text;
    for (int number = 0; number < count; ++number)
        text += keysLine(number).toLatin1() + '\n';
    const ImportFile file = readImportFile(text);
    KeyLedger ledger(QStringLiteral("fixture"));
    QString error;
    const std::optional<LedgerUrl> location = LedgerUrl::parse(url, &error);
    if (!location || !ledger.open(*location, true) ||
        !ledger.import(file.records, QStringLiteral("keys.txt"), file.sha256).imported)
        return QString();
    return url;
}

QString devEuiOf(int number)
{
    return QStringLiteral("0080E115%1").arg(number, 8, 16, QLatin1Char('0')).toUpper();
}

QString keysLine(int number, const QString& mcuId)
{
    QString line = QStringLiteral("%1 | %2 | ECECEFEBABABCCEE | 2B7E151628AED2A6ABF7158809CF4F3C")
                       .arg(number + 1, 8, 10, QLatin1Char('0'))
                       .arg(devEuiOf(number));
    line += QString(110 - line.size(), QLatin1Char(' '));
    if (!mcuId.isEmpty())
        line += QLatin1Char(' ') + mcuId;
    return line;
}
