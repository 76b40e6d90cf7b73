#include "tools/cli/ProductionCommand.h"

#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerKeySource.h"
#include "production/ledger/LedgerUrl.h"
#include "production/line/KeysFile.h"
#include "production/line/ProductionTestDialogue.h"
#include "production/line/ProductionVerdict.h"
#include "production/line/TestPortOpening.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliLabels.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/LedgerCommand.h"
#include "tools/cli/ProductionJournal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QSerialPort>
#include <QTextStream>
#include <QTimer>

namespace ProductionCommand {

const char* const Usage =
    "production --port P --model CODE [--variant CODE] [--keys FILE | --ledger URL]\n"
    "             (--printer NAME | --label-dir DIR) [--journal FILE] [--station NAME]\n"
    "             [--lang ru|en]\n"
    "                             test one device with the test firmware, program its\n"
    "                             keys (from the keys file or the key ledger) or set its\n"
    "                             clock, make its labels after a pass; a ledger records\n"
    "                             the run; exit 0 passed, 1 port, time-out or labels not\n"
    "                             made, 2 usage, 3 device failure, 4 no usable key or\n"
    "                             the ledger cannot be reached";

namespace {

enum ProductionExit
{
    ExitNoKey = 4
};

// Options that take a value, so that a value is never taken for the command word.
const QStringList valueOptions = {
    QStringLiteral("--port"),    QStringLiteral("--model"),   QStringLiteral("--variant"),
    QStringLiteral("--keys"),    QStringLiteral("--printer"), QStringLiteral("--label-dir"),
    QStringLiteral("--journal"), QStringLiteral("--timeout"), QStringLiteral("--ledger"),
    QStringLiteral("--station"), QStringLiteral("--lang")};

int exitStatusOf(ProductionTestDialogue::Outcome outcome)
{
    using Outcome = ProductionTestDialogue::Outcome;
    switch (outcome) {
    case Outcome::Passed:
        return ExitOk;
    case Outcome::LabelsNotPrinted:
    case Outcome::AnswerTimeout:
    case Outcome::PortNotOpened:
    case Outcome::Cancelled:
        return ExitLinkFailure;
    case Outcome::TestFailed:
    case Outcome::KeyWriteFailed:
    case Outcome::BadDeviceAnswer:
        return ExitRefused;
    case Outcome::KeysUnavailable:
        return ExitNoKey;
    case Outcome::NoKeysFile:
    case Outcome::NoPrinter:
    case Outcome::LinkTookOver:
        break;
    }
    return ExitUsage;
}

bool isProductionModel(int code)
{
    for (const DeviceModelEntry& entry : ProductionModelList) {
        if (entry.code == code)
            return true;
    }
    return false;
}

bool isMeterVariant(int code)
{
    for (const DeviceModelEntry& entry : MeterVariantList) {
        if (entry.code == code)
            return true;
    }
    return false;
}

int usageError(const QString& text)
{
    QTextStream(stderr) << "quelt-cli production: " << text << "\nusage: quelt-cli " << Usage
                        << '\n';
    return ExitUsage;
}

// Reached before anything goes to the device: a station without its ledger does not start.
int openLedger(KeyLedger& ledger, const QString& urlText, bool needsKey)
{
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(urlText, &error);
    if (!url)
        return usageError(error);
    if (!ledger.open(*url, false)) {
        QTextStream(stderr) << "quelt-cli production: the key ledger cannot be reached: "
                            << ledger.error() << '\n';
        return ExitNoKey;
    }
    if (!needsKey)
        return ExitOk;
    const std::optional<QList<PoolStatus>> pools = ledger.status();
    if (!pools) {
        QTextStream(stderr) << "quelt-cli production: the key ledger cannot be read: "
                            << ledger.error() << '\n';
        return ExitNoKey;
    }
    // A device seen before gets its own record again: only a ledger without any
    // record can give this device nothing.
    qint64 records = 0;
    for (const PoolStatus& pool : *pools)
        records += pool.available + pool.assigned + pool.programmed + pool.labelled;
    if (records == 0) {
        QTextStream(stderr) << "quelt-cli production: the key ledger " << url->display()
                            << " holds no key\n";
        return ExitNoKey;
    }
    return ExitOk;
}

// A keys file that cannot give this device a key is found before the device is
// tested, not after its self test.
int checkKeysFile(const QString& path)
{
    const KeyTaking due = KeysFile(path).check();
    QTextStream err(stderr);
    switch (due.status) {
    case KeyTaking::Taken:
    case KeyTaking::Reused:
        return ExitOk;
    case KeyTaking::Malformed:
        err << "quelt-cli production: " << path << " line " << due.line << ": " << due.detail
            << "\nexpected " << KeysRecords::Layout << '\n';
        return ExitNoKey;
    case KeyTaking::TooShort:
        err << "quelt-cli production: " << path << " line " << due.line
            << ": the record is too short to be marked as used\n";
        return ExitNoKey;
    case KeyTaking::Exhausted:
        err << "quelt-cli production: " << path << " holds no record\n";
        return ExitNoKey;
    case KeyTaking::FileError:
    case KeyTaking::Locked:
    case KeyTaking::NoLedger:
        break;
    }
    err << "quelt-cli production: cannot read the keys file " << path << ": " << due.detail
        << '\n';
    return ExitNoKey;
}

} // namespace

bool requested(const QStringList& arguments, QStringList* options)
{
    for (int index = 1; index < arguments.size(); ++index) {
        const QString& word = arguments.at(index);
        if (valueOptions.contains(word)) {
            ++index;
        } else if (!word.startsWith(QLatin1Char('-'))) {
            if (word != QLatin1String("production"))
                return false;
            *options = arguments.mid(1);
            options->removeAt(index - 1);
            return true;
        }
    }
    return false;
}

int run(const QStringList& options)
{
    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("P"));
    const QCommandLineOption model(QStringLiteral("model"), QString(), QStringLiteral("CODE"));
    const QCommandLineOption variant(QStringLiteral("variant"), QString(), QStringLiteral("CODE"),
                                     QString::number(MeterVariantList.front().code));
    const QCommandLineOption keys(QStringLiteral("keys"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption printer(QStringLiteral("printer"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption labelDir(QStringLiteral("label-dir"), QString(),
                                      QStringLiteral("DIR"));
    const QCommandLineOption journal(QStringLiteral("journal"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption ledgerUrl(QStringLiteral("ledger"), QString(), QStringLiteral("URL"));
    const QCommandLineOption station(QStringLiteral("station"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("ru|en"),
                                  QStringLiteral("ru"));
    const QCommandLineOption log(QStringLiteral("log"));
    parser.addOptions(
        {port, model, variant, keys, ledgerUrl, station, printer, labelDir, journal, lang, log});
    if (!parser.parse(QStringList{QStringLiteral("quelt-cli")} + options))
        return usageError(parser.errorText());
    CliOutput::setDebugLog(parser.isSet(log));

    bool modelValid = false, variantValid = false;
    const int modelCode = parser.value(model).toInt(&modelValid);
    const int variantCode = parser.value(variant).toInt(&variantValid);
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected words: ") +
                          parser.positionalArguments().join(QLatin1Char(' ')));
    if (!parser.isSet(port))
        return usageError(QStringLiteral("--port is needed"));
    if (!modelValid || !isProductionModel(modelCode))
        return usageError(QStringLiteral("--model takes a model of the production list"));
    if (!variantValid || !isMeterVariant(variantCode))
        return usageError(QStringLiteral("--variant takes a meter variant code (40 to 45)"));
    if (parser.value(lang) != QLatin1String("ru") && parser.value(lang) != QLatin1String("en"))
        return usageError(QStringLiteral("--lang takes ru or en"));
    if (parser.isSet(printer) == parser.isSet(labelDir))
        return usageError(QStringLiteral("give either --printer or --label-dir"));
    if (parser.isSet(labelDir) && !QDir().mkpath(parser.value(labelDir)))
        return usageError(QStringLiteral("cannot make the label folder ") + parser.value(labelDir));
    if (parser.isSet(keys) && parser.isSet(ledgerUrl))
        return usageError(QStringLiteral("give either --keys or --ledger"));
    if (ProductionTestDialogue::programsKeys(EDeviceType(modelCode)) && !parser.isSet(keys) &&
        !parser.isSet(ledgerUrl))
        return usageError(
            QStringLiteral("model %1 programs keys: --keys or --ledger is needed").arg(modelCode));
    KeyLedger ledger(LedgerCommand::stationName(parser.value(station)));
    if (parser.isSet(ledgerUrl)) {
        const int opened = openLedger(ledger, parser.value(ledgerUrl),
                                      ProductionTestDialogue::programsKeys(EDeviceType(modelCode)));
        if (opened != ExitOk)
            return opened;
    }
    if (ProductionTestDialogue::programsKeys(EDeviceType(modelCode)) && parser.isSet(keys)) {
        if (const int checked = checkKeysFile(parser.value(keys)); checked != ExitOk)
            return checked;
    }
    LedgerKeySource ledgerKeys(ledger);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const EDeviceType productionModel = EDeviceType(modelCode);
    CliLabels labels(parser.value(printer), parser.value(labelDir),
                     parser.value(lang) == QLatin1String("ru"));
    QSerialPort line;
    QTimer answerTimer, connectionTimer;
    ProductionTestDialogue dialogue(line, answerTimer, connectionTimer, labels);
    dialogue.connectInputs();
    dialogue.setModel(productionModel, EDeviceType(variantCode));
    dialogue.setKeysFilePath(parser.value(keys));
    if (parser.isSet(ledgerUrl))
        dialogue.setKeySource(&ledgerKeys);
    const QString portName = parser.value(port);
    dialogue.setPortOpener([&] { return openTestPort(line, portName); });

    QObject::connect(&dialogue, &ProductionTestDialogue::paneText,
                     [&](const QString& text) { out << text << Qt::flush; });
    QObject::connect(&dialogue, &ProductionTestDialogue::errorBox,
                     [&](const QString&, const QString& text) { err << text << Qt::endl; });
    QEventLoop loop;
    ProductionTestDialogue::Outcome outcome = ProductionTestDialogue::Outcome::AnswerTimeout;
    QObject::connect(&dialogue, &ProductionTestDialogue::finished,
                     [&](ProductionTestDialogue::Outcome result) {
                         outcome = result;
                         loop.quit();
                     });
    QTimer::singleShot(0, &dialogue, &ProductionTestDialogue::start);
    loop.exec();

    if (!labels.lastError().isEmpty())
        err << labels.lastError() << Qt::endl;
    const QString verdict = verdictWord(outcome);
    const int exitStatus = exitStatusOf(outcome);
    if (parser.isSet(ledgerUrl)) {
        const LedgerRun run{QDateTime::currentDateTimeUtc(),
                            LedgerCommand::stationName(parser.value(station)),
                            modelCode,
                            variantCode,
                            dialogue.mcuId(),
                            dialogue.devEui(),
                            verdict,
                            labels.copiesMade()};
        if (!ledger.recordRun(run)) {
            err << "quelt-cli production: the key ledger did not record the run: " << ledger.error()
                << Qt::endl;
            return exitStatus == ExitOk ? ExitNoKey : exitStatus;
        }
    }
    if (parser.isSet(journal)) {
        QString error;
        const JournalEntry entry{
            QDateTime::currentDateTime(), modelCode, dialogue.mcuId(), dialogue.devEui(), verdict,
            labels.copiesMade()};
        if (!appendToJournal(parser.value(journal), entry, &error)) {
            err << "quelt-cli production: journal " << parser.value(journal) << ": " << error
                << Qt::endl;
            return exitStatus == ExitOk ? ExitLinkFailure : exitStatus;
        }
    }
    return exitStatus;
}

} // namespace ProductionCommand
