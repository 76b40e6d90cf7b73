#include "tools/cli/ProductionCommand.h"

#include "production/ledger/KekFile.h"
#include "production/ledger/KeyLedger.h"
#include "production/ledger/LedgerKeySource.h"
#include "production/ledger/LedgerUrl.h"
#include "production/line/KeysFile.h"
#include "production/line/LabelScanWait.h"
#include "production/line/ProductionTestDialogue.h"
#include "production/line/ProductionVerdict.h"
#include "production/line/SerialScanner.h"
#include "production/line/TestPortOpening.h"
#include "production/station/StationSetup.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliLabels.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/LabelQrOptions.h"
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
    "production --port P --model CODE [--variant CODE]\n"
    "             [--keys FILE | --ledger URL --kek FILE]\n"
    "             (--printer NAME | --label-dir DIR) [--journal FILE] [--station NAME]\n"
    "             [--lang ru|en] [--label-qr identity|tr005 [--profile-id HEX8]]\n"
    "             [--no-keys-on-labels] [--scanner PORT [--scan-timeout SECONDS]]\n"
    "             [--station-setup FILE]\n"
    "                             test one device with the test firmware, program its\n"
    "                             keys (from the keys file or the key ledger, whose keys\n"
    "                             the key-encryption key in --kek FILE or QUELT_LEDGER_KEK\n"
    "                             opens) or set its clock, make its labels after a pass\n"
    "                             (each read back first) and with --scanner wait for its\n"
    "                             label to be scanned back (default 120 s); --label-qr\n"
    "                             tr005 puts a LoRaWAN TR005 text instead of the device\n"
    "                             information in the labels' QR codes, --no-keys-on-labels\n"
    "                             leaves its AppKey out; --station-setup takes printer,\n"
    "                             keys, station and scanner from a saved setup, options\n"
    "                             given beside it win; a ledger records the run; exit 0\n"
    "                             passed, 1 port, time-out, labels not made, label\n"
    "                             unreadable or labels not verified, 2 usage, 3 device\n"
    "                             failure, 4 no usable key, the ledger cannot be reached\n"
    "                             or the key-encryption key does not open it";

namespace {

enum ProductionExit
{
    ExitNoKey = 4
};

// Options that take a value, so that a value is never taken for the command word.
const QStringList valueOptions = {
    QStringLiteral("--port"),         QStringLiteral("--model"),
    QStringLiteral("--variant"),      QStringLiteral("--keys"),
    QStringLiteral("--printer"),      QStringLiteral("--label-dir"),
    QStringLiteral("--journal"),      QStringLiteral("--timeout"),
    QStringLiteral("--ledger"),       QStringLiteral("--station"),
    QStringLiteral("--lang"),         QStringLiteral("--scanner"),
    QStringLiteral("--scan-timeout"), QStringLiteral("--station-setup"),
    QStringLiteral("--kek"),          QStringLiteral("--label-qr"),
    QStringLiteral("--profile-id")};

constexpr int DefaultScanTimeoutSeconds = 120;
constexpr int LongestScanTimeoutSeconds = 3600;

int exitStatusOf(ProductionTestDialogue::Outcome outcome)
{
    using Outcome = ProductionTestDialogue::Outcome;
    switch (outcome) {
    case Outcome::Passed:
        return ExitOk;
    case Outcome::LabelsNotPrinted:
    case Outcome::LabelUnreadable:
    case Outcome::LabelsNotVerified:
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

// Reached before anything goes to the device: a station without its ledger,
// or with a KEK that does not open it, does not start.
int openLedger(KeyLedger& ledger, const QString& urlText, const QString& kekPath)
{
    QString error;
    const std::optional<LedgerUrl> url = LedgerUrl::parse(urlText, &error);
    if (!url)
        return usageError(error);
    const QString path = KekFile::chosenPath(kekPath);
    if (path.isEmpty())
        return usageError(QStringLiteral("--ledger needs --kek FILE (or %1)")
                              .arg(QLatin1String(KekFile::EnvironmentVariable)));
    const KekFile kek = KekFile::read(path);
    if (kek.status != KekFile::Read) {
        QTextStream(stderr) << "quelt-cli production: " << kek.problem << '\n';
        return ExitUsage;
    }
    const bool opened = ledger.open(*url, &kek) && ledger.writable();
    if (!ledger.warning().isEmpty())
        QTextStream(stderr) << "quelt-cli production: warning: " << ledger.warning() << '\n';
    if (!opened) {
        QTextStream(stderr) << "quelt-cli production: "
                            << (ledger.problem() == KeyLedger::Problem::WrongKek
                                    ? QString()
                                    : QStringLiteral("the key ledger cannot be used: "))
                            << ledger.error() << '\n';
        return ExitNoKey;
    }
    return ExitOk;
}

// One run as the options and the station's setup ask for it.
struct Request
{
    int model = 0;
    int variant = 0;
    QString port;
    QString keysFile;
    QString ledgerUrl;
    QString kekFile; // empty: QUELT_LEDGER_KEK names it
    QString station;
    QString printer;
    QString labelDir;
    QString journal;
    bool russian = true;
    QString scanner; // empty: labels are not scanned back
    int scanTimeoutSeconds = DefaultScanTimeoutSeconds;
    LabelQrForm labelQr;
};

// What a loaded station setup gives where no option says otherwise.
QString fillFromStation(Request& request, const QCommandLineParser& parser, const QString& path)
{
    QString error;
    const std::optional<StationSetup> loaded = StationSetupFile::load(path, &error);
    if (!loaded)
        return QStringLiteral("the station setup %1 was not loaded: %2").arg(path, error);
    const ProductionSettings& setup = loaded->production;
    if (!parser.isSet(QStringLiteral("printer")) && !parser.isSet(QStringLiteral("label-dir")))
        request.printer = setup.frontPrinter.printerName;
    if (!parser.isSet(QStringLiteral("keys")) && !parser.isSet(QStringLiteral("ledger"))) {
        if (setup.keySource.ledger) {
            request.ledgerUrl = setup.keySource.ledgerUrl;
            if (!parser.isSet(QStringLiteral("kek")))
                request.kekFile = setup.keySource.kekPath;
        } else
            request.keysFile = loaded->keysFile;
    }
    if (!parser.isSet(QStringLiteral("label-qr")) &&
        !parser.isSet(QStringLiteral("no-keys-on-labels")))
        request.labelQr = setup.labelQr;
    if (!parser.isSet(QStringLiteral("station")))
        request.station = setup.stationName;
    if (!parser.isSet(QStringLiteral("scanner")) && setup.labelScan.scanBack) {
        if (setup.labelScan.scannerPort.isEmpty())
            return QStringLiteral("the station setup %1 scans labels back with a keyboard "
                                  "scanner, which only the window reads: give --scanner PORT")
                .arg(path);
        request.scanner = setup.labelScan.scannerPort;
    }
    return QString();
}

// Empty when the request can run; otherwise what is wrong with it.
QString check(Request& request, const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected words: ") +
               parser.positionalArguments().join(QLatin1Char(' '));
    if (request.port.isEmpty())
        return QStringLiteral("--port is needed");
    if (!isProductionModel(request.model))
        return QStringLiteral("--model takes a model of the production list");
    if (!isMeterVariant(request.variant))
        return QStringLiteral("--variant takes a meter variant code (40 to 45)");
    if (request.printer.isEmpty() == request.labelDir.isEmpty())
        return QStringLiteral("give either --printer or --label-dir");
    if (!request.labelDir.isEmpty() && !QDir().mkpath(request.labelDir))
        return QStringLiteral("cannot make the label folder ") + request.labelDir;
    if (!request.keysFile.isEmpty() && !request.ledgerUrl.isEmpty())
        return QStringLiteral("give either --keys or --ledger");
    if (ProductionTestDialogue::programsKeys(EDeviceType(request.model)) &&
        request.keysFile.isEmpty() && request.ledgerUrl.isEmpty())
        return QStringLiteral("model %1 programs keys: --keys or --ledger is needed")
            .arg(request.model);
    if (request.scanTimeoutSeconds < 1 || request.scanTimeoutSeconds > LongestScanTimeoutSeconds)
        return QStringLiteral("--scan-timeout takes 1 to %1 seconds")
            .arg(LongestScanTimeoutSeconds);
    QString journalProblem;
    if (!request.journal.isEmpty() && !journalUsable(request.journal, &journalProblem))
        return QStringLiteral("journal %1: %2").arg(request.journal, journalProblem);
    return QString();
}

// Parses the options into *request; an empty result means success.
QString parse(const QStringList& options, Request* request)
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
    const QCommandLineOption scanner(QStringLiteral("scanner"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption scanTimeout(QStringLiteral("scan-timeout"), QString(),
                                         QStringLiteral("SECONDS"),
                                         QString::number(DefaultScanTimeoutSeconds));
    const QCommandLineOption stationSetup(QStringLiteral("station-setup"), QString(),
                                          QStringLiteral("FILE"));
    const QCommandLineOption kekFile(QStringLiteral("kek"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption log(QStringLiteral("log"));
    const LabelQrOptions labelQr;
    parser.addOptions({port, model, variant, keys, ledgerUrl, kekFile, station, printer, labelDir,
                       journal, lang, scanner, scanTimeout, stationSetup, log});
    parser.addOptions(labelQr.all());
    if (!parser.parse(QStringList{QStringLiteral("quelt-cli")} + options))
        return parser.errorText();
    CliOutput::setDebugLog(parser.isSet(log));

    bool valid = false;
    request->model = parser.value(model).toInt(&valid);
    request->variant = parser.value(variant).toInt(&valid);
    request->port = parser.value(port);
    request->keysFile = parser.value(keys);
    request->ledgerUrl = parser.value(ledgerUrl);
    request->kekFile = parser.value(kekFile);
    request->station = parser.value(station);
    request->printer = parser.value(printer);
    request->labelDir = parser.value(labelDir);
    request->journal = parser.value(journal);
    request->scanner = parser.value(scanner);
    request->scanTimeoutSeconds = parser.value(scanTimeout).toInt(&valid);
    if (!valid)
        request->scanTimeoutSeconds = 0;
    if (parser.value(lang) != QLatin1String("ru") && parser.value(lang) != QLatin1String("en"))
        return QStringLiteral("--lang takes ru or en");
    request->russian = parser.value(lang) == QLatin1String("ru");
    QString labelQrError;
    const std::optional<LabelQrForm> labelQrForm = labelQr.chosen(parser, &labelQrError);
    if (!labelQrForm)
        return labelQrError;
    request->labelQr = *labelQrForm;
    if (parser.isSet(stationSetup)) {
        const QString problem = fillFromStation(*request, parser, parser.value(stationSetup));
        if (!problem.isEmpty())
            return problem;
    }
    return check(*request, parser);
}

// The run's row in the ledger's journal and its line in the CSV journal.
int record(const Request& request, KeyLedger* ledger, const ProductionTestDialogue& dialogue,
           const QDateTime& started, const QString& verdict, int labels, int exitStatus)
{
    QTextStream err(stderr);
    if (ledger != nullptr) {
        const LedgerRun run{QDateTime::currentDateTimeUtc(),
                            LedgerCommand::stationName(request.station),
                            request.model,
                            request.variant,
                            dialogue.mcuId(),
                            dialogue.devEui(),
                            verdict,
                            labels,
                            started,
                            dialogue.labelCheck()};
        if (!ledger->recordRun(run)) {
            err << "quelt-cli production: the key ledger did not record the run: "
                << ledger->error() << Qt::endl;
            return exitStatus == ExitOk ? ExitNoKey : exitStatus;
        }
    }
    if (!request.journal.isEmpty()) {
        QString error;
        const JournalEntry entry{QDateTime::currentDateTime(),
                                 request.model,
                                 dialogue.mcuId(),
                                 dialogue.devEui(),
                                 verdict,
                                 labels,
                                 dialogue.labelCheck()};
        if (!appendToJournal(request.journal, entry, &error)) {
            err << "quelt-cli production: journal " << request.journal << ": " << error << Qt::endl;
            return exitStatus == ExitOk ? ExitLinkFailure : exitStatus;
        }
    }
    return exitStatus;
}

// A ledger without a key for this device is found before the device is tested.
int checkLedgerKeys(KeyLedger& ledger, const QString& urlText)
{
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
        QTextStream(stderr) << "quelt-cli production: the key ledger " << urlText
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
    Request request;
    const QString problem = parse(options, &request);
    if (!problem.isEmpty())
        return usageError(problem);
    KeyLedger ledger(LedgerCommand::stationName(request.station));
    const bool programsKeys = ProductionTestDialogue::programsKeys(EDeviceType(request.model));
    if (!request.ledgerUrl.isEmpty()) {
        int opened = openLedger(ledger, request.ledgerUrl, request.kekFile);
        if (opened == ExitOk && programsKeys)
            opened = checkLedgerKeys(ledger, request.ledgerUrl);
        if (opened != ExitOk)
            return opened;
    }
    if (programsKeys && !request.keysFile.isEmpty()) {
        if (const int checked = checkKeysFile(request.keysFile); checked != ExitOk)
            return checked;
    }
    LedgerKeySource ledgerKeys(ledger);

    QTextStream out(stdout);
    QTextStream err(stderr);
    SerialScanner scanner;
    LabelScanWait scanWait;
    if (!request.scanner.isEmpty()) {
        QString error;
        if (!scanner.open(request.scanner, &error)) {
            err << "quelt-cli production: the scanner " << request.scanner
                << " cannot be opened: " << error << Qt::endl;
            return ExitLinkFailure;
        }
        QObject::connect(&scanner, &SerialScanner::scanned, &scanWait, &LabelScanWait::scanned);
    }
    CliLabels labels(request.printer, request.labelDir, request.russian);
    QSerialPort line;
    QTimer answerTimer, connectionTimer;
    ProductionTestDialogue dialogue(line, answerTimer, connectionTimer, labels);
    dialogue.connectInputs();
    dialogue.setModel(EDeviceType(request.model), EDeviceType(request.variant));
    dialogue.setKeysFilePath(request.keysFile);
    dialogue.setLabelQrForm(request.labelQr);
    if (!request.ledgerUrl.isEmpty())
        dialogue.setKeySource(&ledgerKeys);
    if (!request.scanner.isEmpty()) {
        ProductionTestTimings timings;
        timings.labelScanMs = request.scanTimeoutSeconds * 1000;
        dialogue.setTimings(timings);
        dialogue.setLabelScan(&scanWait);
    }
    dialogue.setPortOpener([&] { return openTestPort(line, request.port); });

    QObject::connect(&dialogue, &ProductionTestDialogue::paneText,
                     [&](const QString& text) { out << text << Qt::flush; });
    QObject::connect(&dialogue, &ProductionTestDialogue::errorBox,
                     [&](const QString&, const QString& text) { err << text << Qt::endl; });
    QObject::connect(&dialogue, &ProductionTestDialogue::labelMismatch,
                     [&](const QString& scanned, const QString& devEui) {
                         err << "quelt-cli production: MISMATCH: this label belongs to " << scanned
                             << ", the device is " << devEui
                             << "; the label is void, the labels are printed again" << Qt::endl;
                         dialogue.reprintLabels();
                     });
    QEventLoop loop;
    ProductionTestDialogue::Outcome outcome = ProductionTestDialogue::Outcome::AnswerTimeout;
    QObject::connect(&dialogue, &ProductionTestDialogue::finished,
                     [&](ProductionTestDialogue::Outcome result) {
                         outcome = result;
                         loop.quit();
                     });
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QTimer::singleShot(0, &dialogue, &ProductionTestDialogue::start);
    loop.exec();

    if (!labels.lastError().isEmpty())
        err << labels.lastError() << Qt::endl;
    if (outcome == ProductionTestDialogue::Outcome::LabelsNotVerified)
        err << "quelt-cli production: labels not verified" << Qt::endl;
    return record(request, request.ledgerUrl.isEmpty() ? nullptr : &ledger, dialogue, started,
                  verdictWord(outcome), labels.copiesMade(), exitStatusOf(outcome));
}

} // namespace ProductionCommand
