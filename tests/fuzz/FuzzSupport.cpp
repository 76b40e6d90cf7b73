#include "tests/fuzz/FuzzSupport.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler(quiet);
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.*.debug=false"));
    // Some code under test reports on standard output; libFuzzer reports on stderr.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    static QCoreApplication app(*argc, *argv);
    return 0;
}
