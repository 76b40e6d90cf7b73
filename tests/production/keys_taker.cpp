// Takes keys from a keys file as a production station would, one device after
// another, printing "DEVEUI" for each key taken and "exhausted" (or the
// problem) at the end. Tests run several at once and kill them at random.
#include "production/line/KeysFile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString path = args.at(1);
    const QString prefix = args.at(2); // 8 hexadecimal digits naming the station
    const int count = args.at(3).toInt();
    QTextStream out(stdout);
    const KeysFile keys(path, 60000);
    for (int device = 0; device < count; ++device) {
        const QString mcuId =
            prefix + QStringLiteral("%1").arg(device, 8, 16, QLatin1Char('0')).toUpper();
        const KeyTaking taking = keys.take(mcuId);
        if (taking.status != KeyTaking::Taken) {
            out << (taking.status == KeyTaking::Exhausted ? "exhausted" : "problem") << Qt::endl;
            return 0;
        }
        out << taking.keys.devEui << Qt::endl;
    }
    return 0;
}
