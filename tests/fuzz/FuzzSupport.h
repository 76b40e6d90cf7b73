#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// What every fuzz target needs before its first input: an application object
// for the Qt classes under test, and silence, since formatting trace lines
// costs more than the parsing they describe.
namespace FuzzSupport {

inline void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

inline int initialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.*.debug=false"));
    // Some code under test reports on standard output; libFuzzer reports on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    static QCoreApplication app(*argc, *argv);
    return 0;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

} // namespace FuzzSupport
