#include "tools/cli/FirmwareCommand.h"

#include "tools/cli/CliCommand.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/DeviceSession.h"

#include <QFileInfo>
#include <QTextStream>
#include <unistd.h>

namespace {

constexpr int BarWidth = 40;

// A bar redrawn in place on a terminal; one line per new percentage otherwise,
// so a log or a pipe reads well.
class ProgressReport
{
public:
    ProgressReport() : terminal(isatty(STDERR_FILENO) == 1), err(stderr) {}
    ~ProgressReport()
    {
        if (terminal && shown >= 0)
            err << Qt::endl;
    }

    void show(int percent)
    {
        if (percent < 0 || percent > 100 || percent == shown)
            return;
        shown = percent;
        if (!terminal) {
            err << percent << " %" << Qt::endl;
            return;
        }
        const int filled = percent * BarWidth / 100;
        err << "\r[" << QString(filled, QLatin1Char('#'))
            << QString(BarWidth - filled, QLatin1Char(' ')) << "] " << qSetFieldWidth(3) << percent
            << qSetFieldWidth(0) << " %" << Qt::flush;
    }

private:
    bool terminal;
    QTextStream err;
    int shown = -1;
};

// Checked before the device is switched: a device left in its bootloader
// without a file is worse off than one left alone.
QString unusableFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (info.isDir())
        return QStringLiteral("is a directory");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.size() == 0 && file.read(1).isEmpty())
        return QStringLiteral("the file is empty");
    return {};
}

} // namespace

int runFirmwareCommand(const QStringList& args)
{
    if (args.size() != 1) {
        QTextStream(stderr) << "usage: quelt-cli [OPTIONS] firmware FILE" << Qt::endl;
        return ExitUsage;
    }
    const QString path = args.first();
    if (const QString reason = unusableFileReason(path); !reason.isEmpty()) {
        QTextStream(stderr) << "cannot read " << path << ": " << reason << Qt::endl;
        return ExitUsage;
    }
    DeviceSession session(DeviceCommands::options());
    if (const int status = session.open(DeviceCommands::expectedModel()); status != ExitOk)
        return status;
    ProgressReport progress;
    return session.updateFirmware(path, [&progress](int percent) { progress.show(percent); });
}
