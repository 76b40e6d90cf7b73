#include "tools/cli/BundleCommand.h"

#include "link/bundle/BundleArchive.h"
#include "link/bundle/LinkTraceRing.h"
#include "link/bundle/SupportBundle.h"
#include "params/core/DeviceHistory.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/DeviceSession.h"

#include <QLoggingCategory>
#include <QTextStream>

namespace BundleCommand {

const char* const Usage =
    "bundle --output FILE.zip   read the device and write its support bundle: what it\n"
    "                             is, its settings, its state, its history, this run's\n"
    "                             link trace and the versions (keys, addresses and the\n"
    "                             cellular password left out)";

namespace {

int fail(const QString& text, int status)
{
    QTextStream(stderr) << text << Qt::endl;
    return status;
}

} // namespace

int run(const QStringList& args)
{
    if (args.size() != 2 || args.first() != QLatin1String("--output") || args.at(1).isEmpty())
        return fail(QStringLiteral("usage: quelt-cli [OPTIONS] bundle --output FILE.zip"),
                    ExitUsage);
    // The trace goes into the bundle whether or not --log shows it.
    LinkTraceRing::start();
    QLoggingCategory::setFilterRules(QStringLiteral("quelt.link.debug=true"));
    DeviceSession session(DeviceCommands::options());
    int status = session.open(DeviceCommands::expectedModel());
    if (status == ExitOk)
        status = session.readState();
    if (status == ExitOk)
        status = session.readSettings();
    if (status != ExitOk)
        return status;
    SupportBundle bundle = SupportBundle::collect(session.values(), session.model(),
                                                  DeviceHistory(), LinkTraceRing::lines());
    bundle.versions = SupportBundle::runningVersions(QStringLiteral("quelt-cli"));
    QString error;
    if (!BundleArchive::write(args.at(1), bundle.files(), &error))
        return fail(error, ExitLinkFailure);
    CliOutput::printText(args.at(1) + QLatin1Char('\n'));
    return ExitOk;
}

} // namespace BundleCommand
