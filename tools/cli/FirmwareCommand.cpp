#include "tools/cli/FirmwareCommand.h"

#include "link/core/FirmwareFile.h"
#include "params/core/DeviceHistory.h"
#include "params/core/ModelParameters.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/DeviceCommands.h"
#include "tools/cli/DeviceSession.h"

#include <QDateTime>
#include <QFile>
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
    switch (FirmwareFile::check(path)) {
    case FirmwareFile::Problem::None:
        return {};
    case FirmwareFile::Problem::Missing:
        return QStringLiteral("no such file");
    case FirmwareFile::Problem::Directory:
        return QStringLiteral("is a directory");
    case FirmwareFile::Problem::Unreadable: {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.errorString();
    }
    case FirmwareFile::Problem::Empty:
        return QStringLiteral("the file is empty");
    case FirmwareFile::Problem::TooLarge:
        return QStringLiteral("larger than %1 MB, more than any bootloader takes")
            .arg(FirmwareFile::MaxSize / (1024 * 1024));
    }
    return {};
}

// The settings the device holds go to its history first, as before a settings
// write: a new firmware may start from its factory settings.
int backUpSettings(DeviceSession& session)
{
    const uint8_t model = session.model();
    QTextStream err(stderr);
    if (ModelSettingIds(model).isEmpty())
        return ExitOk;
    // The DevEUI names the device's history folder.
    if (const int status = session.readState(); status != ExitOk)
        return status;
    if (const int status = session.readSettings(); status != ExitOk)
        return status;
    QString error;
    const std::optional<QString> saved = DeviceHistory().save(
        session.devEui(), model, SettingsChanges::fromStorage(session.values(), model), {},
        QDateTime::currentDateTimeUtc(), &error);
    if (!saved) {
        err << "The device's settings could not be backed up (" << error
            << "): the firmware was not updated" << Qt::endl;
        return ExitRefused;
    }
    err << "Settings backed up to " << *saved << Qt::endl;
    return ExitOk;
}

} // namespace

int runFirmwareCommand(const QStringList& args)
{
    QStringList words = args;
    const bool recover = words.removeAll(QStringLiteral("--recover")) > 0;
    if (words.size() != 1) {
        QTextStream(stderr) << "usage: quelt-cli [OPTIONS] firmware FILE [--recover]" << Qt::endl;
        return ExitUsage;
    }
    const QString path = words.first();
    if (const QString reason = unusableFileReason(path); !reason.isEmpty()) {
        QTextStream(stderr) << "cannot read " << path << ": " << reason << Qt::endl;
        return ExitUsage;
    }
    DeviceSession session(DeviceCommands::options());
    ProgressReport progress;
    const auto show = [&progress](int percent) { progress.show(percent); };
    if (recover) {
        QTextStream(stderr) << "No settings backed up: a device in its bootloader has none to read"
                            << Qt::endl;
        return session.recoverFirmware(path, show);
    }
    if (const int status = session.open(DeviceCommands::expectedModel()); status != ExitOk)
        return status;
    if (const int status = backUpSettings(session); status != ExitOk)
        return status;
    return session.updateFirmware(path, show);
}
