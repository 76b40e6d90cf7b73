#include "tests/support/LedgerSamples.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerImportFile.h"
#include "production/ledger/LedgerUrl.h"

#include <QFile>
#include <QTemporaryDir>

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

QByteArray keysFileText(int count)
{
    QByteArray text;
    text.reserve(count * 111);
    for (int number = 0; number < count; ++number)
        text += keysLine(number).toLatin1() + '\n';
    return text;
}

bool fillLedger(const QString& url, int count)
{
    const ImportFile file = readImportFile(keysFileText(count));
    QString error;
    const std::optional<LedgerUrl> location = LedgerUrl::parse(url, &error);
    KeyLedger ledger(QStringLiteral("samples"));
    return location && ledger.create(*location, sampleKek()) &&
           ledger.import(file.records, QStringLiteral("keys.txt"), file.sha256).imported;
}

const KekFile& sampleKek()
{
    static const KekFile kek = [] {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sample.kek"));
        QString error;
        KekFile::create(path, &error);
        qputenv(KekFile::EnvironmentVariable, QFile::encodeName(path));
        return KekFile::read(path);
    }();
    return kek;
}
