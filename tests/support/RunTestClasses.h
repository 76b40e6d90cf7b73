#pragma once

#include <QMetaMethod>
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

// CTest runs a long executable as several shards side by side
// ("QUELT_TEST_SHARD=2/3"): shard K of N takes every Nth test function of the
// whole executable from the Kth on, so a function added anywhere always runs in
// exactly one shard.
struct Shard
{
    int number = 1;
    int count = 1;
};

inline Shard shardFromEnvironment()
{
    const QStringList parts = qEnvironmentVariable("QUELT_TEST_SHARD").split(QLatin1Char('/'));
    Shard shard;
    if (parts.size() == 2 && parts.at(1).toInt() > 0) {
        shard.count = parts.at(1).toInt();
        shard.number = qBound(1, parts.at(0).toInt(), shard.count);
    }
    return shard;
}

// The class's test functions in declaration order: private slots other than the
// fixture hooks and data functions.
inline QStringList testFunctions(const QObject& test)
{
    static const QStringList hooks = {"init", "cleanup", "initTestCase", "cleanupTestCase"};
    QStringList functions;
    const QMetaObject* meta = test.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !hooks.contains(name) &&
            !name.endsWith(QLatin1String("_data")))
            functions.append(name);
    }
    return functions;
}

// Runs the classes in order; the result is the number of failed functions.
inline int run(std::initializer_list<QObject*> tests, int argc, char** argv)
{
    const QStringList functions = requestedFunctions(QCoreApplication::arguments());
    const Shard shard = functions.isEmpty() ? shardFromEnvironment() : Shard{};
    int failed = 0;
    int functionIndex = 0;
    for (QObject* test : tests) {
        if (!hasAll(*test, functions))
            continue;
        if (shard.count == 1) {
            failed += QTest::qExec(test, argc, argv);
            continue;
        }
        QStringList arguments = QCoreApplication::arguments();
        for (const QString& function : testFunctions(*test)) {
            if (functionIndex++ % shard.count == shard.number - 1)
                arguments.append(function);
        }
        if (arguments.size() > 1)
            failed += QTest::qExec(test, arguments);
    }
    return failed;
}

} // namespace RunTestClasses
