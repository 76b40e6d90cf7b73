// Holds the lock of a keys file as another station would while it takes a key:
// prints "held" once it has the lock and lets go when a line comes on its
// standard input.
#include <QCoreApplication>
#include <QLockFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    QLockFile lock(app.arguments().at(1) + QStringLiteral(".lock"));
    if (!lock.lock())
        return 1;
    QTextStream(stdout) << "held" << Qt::endl;
    QTextStream(stdin).readLine();
    return 0;
}
