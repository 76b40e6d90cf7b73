#pragma once

#include <QMetaObject>
#include <QStringList>
#include <QtTest>
#include <algorithm>
#include <initializer_list>

// One executable per subsystem runs several test classes. Test function names
// on the command line ("test_app lostDevice") pick the classes that have them.
namespace RunTestClasses {

inline QStringList requestedFunctions(const QStringList& arguments)
{
    static const QStringList optionsWithValue = {"-o",          "-maxwarnings", "-eventdelay",
                                                 "-keydelay",   "-mousedelay",  "-platform",
                                                 "-iterations", "-median"};
    QStringList functions;
    for (int i = 1; i < arguments.size(); ++i) {
        if (optionsWithValue.contains(arguments.at(i)))
            ++i;
        else if (!arguments.at(i).startsWith(QLatin1Char('-')))
            functions.append(arguments.at(i).section(QLatin1Char(':'), 0, 0));
    }
    return functions;
}

// A class runs when no function is named or when it has every named one.
inline bool hasAll(const QObject& test, const QStringList& functions)
{
    return std::all_of(functions.begin(), functions.end(), [&test](const QString& function) {
        return test.metaObject()->indexOfMethod(qPrintable(function + QStringLiteral("()"))) >= 0;
    });
}

// Runs the classes in order; the result is the number of failed functions.
inline int run(std::initializer_list<QObject*> tests, int argc, char** argv)
{
    const QStringList functions = requestedFunctions(QCoreApplication::arguments());
    int failed = 0;
    for (QObject* test : tests) {
        if (hasAll(*test, functions))
            failed += QTest::qExec(test, argc, argv);
    }
    return failed;
}

} // namespace RunTestClasses
