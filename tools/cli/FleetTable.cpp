#include "tools/cli/FleetTable.h"

#include "link/fleet/FleetRun.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/DeviceCommands.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// A terminal is redrawn at most this often, however fast progress comes.
constexpr int RedrawMs = 100;
constexpr int ProgressStep = 10;

// The words of the table, by FleetDevice::Step and FleetDevice::Outcome. They
// read as they are unless `--lang ru` installs the program's catalogue.
const char* const StepWords[] = {
    QT_TRANSLATE_NOOP("FleetTable", "waiting"), QT_TRANSLATE_NOOP("FleetTable", "identify"),
    QT_TRANSLATE_NOOP("FleetTable", "read"),    QT_TRANSLATE_NOOP("FleetTable", "write"),
    QT_TRANSLATE_NOOP("FleetTable", "verify"),  QT_TRANSLATE_NOOP("FleetTable", "firmware"),
    QT_TRANSLATE_NOOP("FleetTable", "restart"), QT_TRANSLATE_NOOP("FleetTable", "done")};
const char* const OutcomeWords[] = {
    QT_TRANSLATE_NOOP("FleetTable", "pending"),  QT_TRANSLATE_NOOP("FleetTable", "identified"),
    QT_TRANSLATE_NOOP("FleetTable", "read"),     QT_TRANSLATE_NOOP("FleetTable", "updated"),
    QT_TRANSLATE_NOOP("FleetTable", "verified"), QT_TRANSLATE_NOOP("FleetTable", "silent"),
    QT_TRANSLATE_NOOP("FleetTable", "failed"),   QT_TRANSLATE_NOOP("FleetTable", "skipped")};

QString word(const char* text)
{
    return QCoreApplication::translate("FleetTable", text);
}

QStringList header()
{
    return {word(QT_TRANSLATE_NOOP("FleetTable", "PORT")),
            word(QT_TRANSLATE_NOOP("FleetTable", "MODEL")),
            word(QT_TRANSLATE_NOOP("FleetTable", "DEVEUI")),
            word(QT_TRANSLATE_NOOP("FleetTable", "STEP")),
            word(QT_TRANSLATE_NOOP("FleetTable", "PROGRESS")),
            word(QT_TRANSLATE_NOOP("FleetTable", "OUTCOME"))};
}

// The model's name as the window gives it, in the catalogue's language.
QString modelWords(uint8_t model)
{
    return QStringLiteral("%1 %2").arg(model).arg(QCoreApplication::translate(
        "MainWindow", DeviceCommands::modelName(model).toUtf8().constData()));
}

// Where the settings went before a firmware update, or that the model has none.
QString backupWords(const SettingsBackupResult& backup)
{
    if (backup.outcome == SettingsBackupResult::NoSettings)
        return word(QT_TRANSLATE_NOOP("FleetTable", "no settings to back up"));
    return word(QT_TRANSLATE_NOOP("FleetTable", "settings backed up to %1")).arg(backup.entry);
}

} // namespace

FleetTable::FleetTable(const FleetRun& fleetRun, bool onTerminal)
    : run(fleetRun), terminal(onTerminal), lastEvent(fleetRun.devices().size())
{
    redrawSoon.setSingleShot(true);
    redrawSoon.setInterval(RedrawMs);
    connect(&redrawSoon, &QTimer::timeout, this, &FleetTable::redraw);
    connect(&run, &FleetRun::deviceChanged, this, &FleetTable::deviceChanged);
    if (terminal)
        redraw();
}

void FleetTable::close()
{
    redrawSoon.stop();
    if (terminal)
        redraw();
}

QStringList FleetTable::row(const FleetDevice& device)
{
    const auto model = device.model();
    QString outcome = word(OutcomeWords[int(device.outcome())]);
    if (!device.failure().isEmpty())
        outcome += QStringLiteral(": ") + device.failure();
    if (const auto& backup = device.backupResult(); backup && backup->kept())
        outcome += QStringLiteral("; ") + backupWords(*backup);
    const bool running = device.outcome() == FleetDevice::Outcome::Pending;
    return {device.port(),
            model ? modelWords(*model) : QStringLiteral("-"),
            device.devEui().isEmpty() ? QStringLiteral("-") : device.devEui(),
            word(StepWords[int(device.step())]),
            running ? QStringLiteral("%1%").arg(device.progress()) : QStringLiteral("-"),
            running ? QStringLiteral("-") : outcome};
}

QString FleetTable::format(const QList<QStringList>& rows, bool onTerminal)
{
    QVector<int> widths;
    for (const QStringList& words : rows) {
        widths.resize(std::max<int>(int(widths.size()), int(words.size())));
        for (int i = 0; i < words.size(); ++i)
            widths[i] = std::max(widths[i], int(words[i].size()));
    }
    QString text;
    for (const QStringList& words : rows) {
        QStringList cells = words;
        if (onTerminal) {
            // The last column runs on; the others are padded to their widest word.
            for (int i = 0; i + 1 < cells.size(); ++i)
                cells[i] = cells[i].leftJustified(widths[i]);
        }
        text += cells.join(onTerminal ? QStringLiteral("  ") : QStringLiteral("\t")) +
                QLatin1Char('\n');
    }
    return text;
}

void FleetTable::deviceChanged(int index)
{
    if (terminal) {
        if (!redrawSoon.isActive())
            redrawSoon.start();
        return;
    }
    const FleetDevice& device = *run.devices().at(index);
    QStringList words = row(device);
    // Progress is told by tens; a line repeating the last says nothing new.
    const int shown = device.progress() / ProgressStep * ProgressStep;
    if (device.outcome() == FleetDevice::Outcome::Pending)
        words[4] = QStringLiteral("%1%").arg(shown);
    if (words == lastEvent[index])
        return;
    lastEvent[index] = words;
    CliOutput::printText(format({words}, false));
}

void FleetTable::redraw()
{
    QList<QStringList> rows{header()};
    for (const FleetDevice* device : run.devices())
        rows.append(row(*device));
    // Back to the table's first line, each line cleared before it is written anew.
    QString text;
    if (drawnLines > 0)
        text += QStringLiteral("\x1b[%1A").arg(drawnLines);
    // A line wider than the terminal would wrap and spoil the count of lines.
    const int width = CliOutput::terminalColumns() - 1;
    const QStringList lines = format(rows, true).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines)
        text += QStringLiteral("\x1b[2K") + line.left(width) + QLatin1Char('\n');
    drawnLines = lines.size();
    CliOutput::printText(text);
}
