#include "MainWindowTest.h"
#include "StateTextsTest.h"

#include <QApplication>
#include <QtTest>

namespace {

// Test function names on the command line ("test_app lostDevice"), without the
// values of the options that take one.
QStringList requestedFunctions(const QStringList& arguments)
{
    static const QStringList optionsWithValue = {"-o",          "-maxwarnings", "-eventdelay",
                                                 "-keydelay",   "-mousedelay",  "-platform",
                                                 "-iterations", "-median"};
    QStringList functions;
    for (int i = 1; i < arguments.size(); ++i) {
        if (optionsWithValue.contains(arguments.at(i)))
            ++i;
        else if (!arguments.at(i).startsWith('-'))
            functions.append(arguments.at(i).section(':', 0, 0));
    }
    return functions;
}

// A class runs when no function is named or when it has every named one.
bool runs(const QObject& test, const QStringList& functions)
{
    return std::all_of(functions.begin(), functions.end(), [&test](const QString& function) {
        return test.metaObject()->indexOfMethod(qPrintable(function + "()")) >= 0;
    });
}

} // namespace

// One executable for the application shell: the state texts, then the window.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList functions = requestedFunctions(QCoreApplication::arguments());
    StateTextsTest stateTexts;
    MainWindowTest mainWindow;
    int failed = 0;
    for (QObject* test : {static_cast<QObject*>(&stateTexts), static_cast<QObject*>(&mainWindow)}) {
        if (runs(*test, functions))
            failed += QTest::qExec(test, argc, argv);
    }
    return failed;
}
