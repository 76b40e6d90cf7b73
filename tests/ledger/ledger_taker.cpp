// A production station taking keys from a key ledger, one device after
// another: prints the DevEUI of each key taken, then "exhausted" (or
// "problem: ..."). Tests run several at once and kill them at random; the
// ledger's KEK is the file QUELT_LEDGER_KEK names.
#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerUrl.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString prefix = args.at(2); // 8 hexadecimal digits naming the station
    const int count = args.at(3).toInt();
    QTextStream out(stdout);
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(args.at(1), &error);
    KeyLedger ledger(QStringLiteral("station-") + prefix);
    const KekFile kek = KekFile::read(KekFile::chosenPath(QString()));
    if (!url || !ledger.open(*url, &kek)) {
        out << "problem: " << (url ? ledger.error() : error) << Qt::endl;
        return 1;
    }
    for (int device = 0; device < count; ++device) {
        const QString mcuId =
            prefix + QStringLiteral("%1").arg(device, 8, 16, QLatin1Char('0')).toUpper();
        const KeyTaking taking = ledger.take(mcuId);
        if (taking.status == KeyTaking::Exhausted) {
            out << "exhausted" << Qt::endl;
            return 0;
        }
        if (taking.status != KeyTaking::Taken) {
            out << "problem: " << taking.detail << Qt::endl;
            return 1;
        }
        out << taking.keys.devEui << Qt::endl;
    }
    return 0;
}
