#include "link/bundle/BundleSecrets.h"
#include "link/bundle/LinkTraceRing.h"
#include "link/bundle/SupportBundle.h"
#include "link/core/LinkLog.h"
#include "link/core/PacketFormat.h"
#include "params/core/DeviceHistory.h"
#include "params/core/DeviceValues.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterRegistry.h"
#include "tests/bundle/ZipEntries.h"
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"
#include "tests/support/RunTestClasses.h"
#include "tests/support/TestPrograms.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class BundleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bundleOfASimulatedDevice_data();
    void bundleOfASimulatedDevice();
    void damagedBundlesAreRefused_data();
    void damagedBundlesAreRefused();
    void traceKeepsTheLastLinesMasked();

private:
    QTemporaryDir dataHome; // the history the writes of these tests make
    QTemporaryDir work;
};

Q_LOGGING_CATEGORY(otherLog, "quelt.other")

namespace {

const QByteArray ManifestName = "bundle.json";

// A distinctive value of the parameter's size, so that every form of it can be
// looked for: printable, so its raw bytes read the same in any text file.
QByteArray secretValue(uint16_t id)
{
    const int size = GetParamSize(GetParamIndex(id));
    return (QByteArrayLiteral("Sx") + QByteArray::number(id) + QByteArrayLiteral("-quelt-secret"))
        .leftJustified(size, '#', true);
}

const uint16_t SecretIds[] = {ParamId::AppEui,  ParamId::AppKey,  ParamId::NwkSKey,
                              ParamId::AppSKey, ParamId::DevAddr, ParamId::CellularPassword,
                              StateId::AppKey,  StateId::NwkSKey, StateId::AppSKey};

// Every form a value could take in a file: raw, hexadecimal either way, Base64.
QList<QByteArray> formsOf(const QByteArray& value)
{
    return {value, value.toHex(), value.toHex().toUpper(), value.toBase64()};
}

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QJsonObject params(const CliRun& run)
{
    return run.json().object().value(QStringLiteral("params")).toObject();
}

// quelt-devsim's exit status and standard error for a bundle it should refuse.
std::pair<int, QString> refusal(const QString& bundle)
{
    QProcess simulator;
    simulator.start(projectProgram("quelt-devsim"), {"--from-bundle", bundle});
    if (!simulator.waitForFinished(10000)) {
        simulator.kill();
        simulator.waitForFinished();
        return {-1, QStringLiteral("kept running")};
    }
    return {simulator.exitCode(), QString::fromUtf8(simulator.readAllStandardError())};
}

// What quelt-devsim says before it serves a bundle's device.
QString startNotice(const QString& bundle)
{
    QProcess simulator;
    simulator.start(projectProgram("quelt-devsim"), {"--from-bundle", bundle});
    while (!simulator.canReadLine() && simulator.waitForReadyRead(5000)) {
    }
    const QString notice = QString::fromUtf8(simulator.readAllStandardError());
    simulator.write("quit\n");
    if (!simulator.waitForFinished(3000))
        simulator.kill();
    simulator.waitForFinished();
    return notice;
}

// A good bundle's entries, made without a device: the settings at their
// factory defaults, a PK-20's state ids at zero.
ZipEntries::Entries goodEntries()
{
    SupportBundle bundle;
    const DeviceValues values = DefaultValues();
    bundle = SupportBundle::collect(values, 1, DeviceHistory(QStringLiteral("/nonexistent")), {});
    bundle.devEui = QStringLiteral("70B3D5E75E001234");
    bundle.firmware = QStringLiteral("fw 3.0.1");
    ZipEntries::Entries entries = bundle.files();
    QJsonArray listed;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        listed.append(QJsonObject{{"name", it.key()}, {"sha256", sha256(it.value())}});
    entries.insert(ManifestName,
                   QJsonDocument(QJsonObject{{"format", 1}, {"files", listed}}).toJson());
    return entries;
}

QJsonObject manifestOf(const ZipEntries::Entries& entries)
{
    return QJsonDocument::fromJson(entries.value(ManifestName)).object();
}

void setManifest(ZipEntries::Entries& entries, const QJsonObject& manifest)
{
    entries.insert(ManifestName, QJsonDocument(manifest).toJson());
}

void listAlso(ZipEntries::Entries& entries, const QString& name, const QByteArray& content)
{
    QJsonObject manifest = manifestOf(entries);
    QJsonArray files = manifest.value("files").toArray();
    files.append(QJsonObject{{"name", name}, {"sha256", sha256(content)}});
    manifest.insert("files", files);
    setManifest(entries, manifest);
}

} // namespace

void BundleTest::initTestCase()
{
    QVERIFY(dataHome.isValid() && work.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
}

void BundleTest::bundleOfASimulatedDevice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("line");
    QTest::newRow("PK-20") << 1 << QStringList{};
    // Damaged answers are traced with their bytes: the trace must hide them too.
    QTest::newRow("HB-6, with its cellular password, on a damaging line")
        << 29 << QStringList{"--corrupt-every", "3"};
}

void BundleTest::bundleOfASimulatedDevice()
{
    QFETCH(int, model);
    QFETCH(QStringList, line);
    const QString devEui =
        QStringLiteral("70B3D5E75E00%1").arg(model, 4, 16, QLatin1Char('0')).toUpper();
    DevsimProcess original(QStringList{"--model", QString::number(model), "--dev-eui", devEui} +
                           line);
    QVERIFY(original.started());
    QVector<uint16_t> carried;
    for (uint16_t id : SecretIds) {
        if (ModelSettingIds(uint8_t(model)).contains(id) || id > 1000) {
            original.control(QByteArray("set ") + QByteArray::number(id) + ' ' +
                             secretValue(id).toHex());
            carried.append(id);
        }
    }
    QVERIFY(carried.contains(ParamId::CellularPassword) == (model == 29));
    for (const char* period : {"01", "02"}) {
        const CliRun write =
            runCli(portArgs(original, {"--time-scale", "0.1", "settings", "set", "-"}),
                   QByteArray(R"({"params": {"16": ")") + period + R"("}})");
        QVERIFY2(write.exitCode == 0, qPrintable(write.err));
    }

    const QString path = work.filePath(QStringLiteral("device-%1.zip").arg(model));
    const CliRun made =
        runCli(portArgs(original, {"--time-scale", "0.1", "bundle", "--output", path}));
    QVERIFY2(made.exitCode == 0, qPrintable(made.err));

    // Every entry is in the manifest with its digest, and nothing else is there.
    const std::optional<ZipEntries::Entries> entries = ZipEntries::read(path);
    QVERIFY(entries);
    const QJsonObject manifest = manifestOf(*entries);
    QCOMPARE(manifest.value("format").toInt(), 1);
    QStringList listed;
    for (const QJsonValue& file : manifest.value("files").toArray()) {
        const QString name = file.toObject().value("name").toString();
        listed.append(name);
        QVERIFY2(entries->contains(name), qPrintable(name));
        QCOMPARE(file.toObject().value("sha256").toString(), sha256(entries->value(name)));
    }
    QStringList inArchive = entries->keys();
    inArchive.removeOne(ManifestName);
    listed.sort();
    QCOMPARE(listed, inArchive);
    for (const char* needed :
         {"device.json", "settings.json", "state.json", "link-trace.txt", "versions.json"})
        QVERIFY2(entries->contains(needed), needed);

    // No key, address or password in any file, in any form.
    for (auto it = entries->cbegin(); it != entries->cend(); ++it) {
        for (uint16_t id : carried) {
            for (const QByteArray& form : formsOf(secretValue(id)))
                QVERIFY2(!it.value().contains(form),
                         qPrintable(QStringLiteral("%1 holds %2").arg(it.key()).arg(id)));
        }
    }

    // What it holds: the device, the two writes' backups, this run's trace, the versions.
    const QJsonObject device = QJsonDocument::fromJson(entries->value("device.json")).object();
    QCOMPARE(device.value("model").toInt(), model);
    QCOMPARE(device.value("deveui").toString(), devEui);
    QCOMPARE(device.value("firmware").toString(), QStringLiteral("fw 2.1.0"));
    int backups = 0;
    for (const QString& name : entries->keys())
        backups += name.startsWith(QLatin1String("history/")) ? 1 : 0;
    QCOMPARE(backups, 2);
    const QByteArray trace = entries->value("link-trace.txt");
    QVERIFY(trace.contains("Device connected") && trace.contains("Settings updated"));
    QVERIFY(trace.count('\n') <= LinkTraceRing::Capacity);
    const QJsonObject versions = QJsonDocument::fromJson(entries->value("versions.json")).object();
    QCOMPARE(versions.value("qt_running").toString(), QString::fromLatin1(qVersion()));
    QVERIFY(!versions.value("program_version").toString().isEmpty());

    // Replayed, the device reads back as the original, the left-out values as zeros.
    QVERIFY(startNotice(path).contains(QStringLiteral("zeros")));
    DevsimProcess replayed({"--from-bundle", path});
    QVERIFY(replayed.started());
    const CliRun originalIdentity = runCli(portArgs(original, {"--time-scale", "0.1", "identify"}));
    const CliRun replayedIdentity = runCli(portArgs(replayed, {"identify"}));
    for (const char* key : {"model", "name", "firmware", "deveui", "freq_plans"})
        QCOMPARE(replayedIdentity.json().object().value(key),
                 originalIdentity.json().object().value(key));
    const QJsonObject originalSettings =
        params(runCli(portArgs(original, {"--time-scale", "0.1", "settings", "get"})));
    const QJsonObject replayedSettings = params(runCli(portArgs(replayed, {"settings", "get"})));
    QVERIFY(!originalSettings.isEmpty());
    QCOMPARE(replayedSettings.keys(), originalSettings.keys());
    for (const QString& id : originalSettings.keys()) {
        const QString expected = BundleSecrets::leftOut(uint16_t(id.toUInt()))
                                     ? QString(originalSettings.value(id).toString().size(), '0')
                                     : originalSettings.value(id).toString();
        QCOMPARE(replayedSettings.value(id).toString(), expected);
    }
    for (uint16_t id : carried)
        QCOMPARE(replayed.storedValue(id), QByteArray(secretValue(id).size(), '\0'));
}

void BundleTest::damagedBundlesAreRefused_data()
{
    QTest::addColumn<QByteArray>("archive"); // empty: the entries, zipped
    QTest::addColumn<ZipEntries::Entries>("entries");
    QTest::addColumn<QString>("reason");

    const ZipEntries::Entries good = goodEntries();
    ZipEntries::Entries entries = good;
    QJsonObject manifest = manifestOf(good);
    manifest.insert("format", 2);
    setManifest(entries, manifest);
    QTest::newRow("newer format") << QByteArray() << entries << "format 2, newer";

    entries = good;
    entries["settings.json"].replace("\"16\"", "\"16\" ");
    QTest::newRow("file changed after its digest")
        << QByteArray() << entries << "settings.json does not match its SHA-256";

    entries = good;
    entries.remove("state.json");
    QTest::newRow("listed file missing") << QByteArray() << entries << "state.json is missing";

    entries = good;
    entries.remove(ManifestName);
    QTest::newRow("no manifest") << QByteArray() << entries << "bundle.json is missing";

    entries = good;
    entries.insert("extra.sh", "rm -rf ~\n");
    QTest::newRow("file the manifest does not list")
        << QByteArray() << entries << "extra.sh is not listed";

    for (const char* name : {"../escape.json", "/etc/escape.json", "history/../../escape.json"}) {
        entries = good;
        entries.insert(name, "{}");
        listAlso(entries, name, "{}");
        QTest::newRow(name) << QByteArray() << entries << "unusable file name";
    }

    entries = good;
    QJsonObject settings = QJsonDocument::fromJson(good.value("settings.json")).object();
    settings.insert("model", 29);
    entries.insert("settings.json", QJsonDocument(settings).toJson());
    manifest = manifestOf(good);
    QJsonArray files;
    for (const QJsonValue& file : manifest.value("files").toArray()) {
        QJsonObject listed = file.toObject();
        if (listed.value("name") == "settings.json")
            listed.insert("sha256", sha256(entries.value("settings.json")));
        files.append(listed);
    }
    manifest.insert("files", files);
    setManifest(entries, manifest);
    QTest::newRow("settings of another model") << QByteArray() << entries << "settings.json:";

    QTest::newRow("not a zip") << QByteArray("PK\x03\x04 but nothing more") << good
                               << "no readable zip archive";
}

void BundleTest::damagedBundlesAreRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(ZipEntries::Entries, entries);
    QFETCH(QString, reason);
    const QString path = work.filePath(QStringLiteral("damaged.zip"));
    QFile::remove(path);
    if (archive.isEmpty()) {
        QVERIFY(ZipEntries::write(path, entries));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size());
    }
    const auto [status, error] = refusal(path);
    QCOMPARE(status, 2);
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void BundleTest::traceKeepsTheLastLinesMasked()
{
    // The ring passes every message on: here to nowhere, not to the test's output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    LinkTraceRing::start();
    for (int n = 0; n < LinkTraceRing::Capacity + 5; ++n)
        qCDebug(linkLog) << "line" << n;
    qCDebug(otherLog) << "not the link's";
    QStringList lines = LinkTraceRing::lines();
    QCOMPARE(lines.size(), LinkTraceRing::Capacity);
    QCOMPARE(lines.first(), QStringLiteral("line 5"));
    QCOMPARE(lines.last(), QStringLiteral("line %1").arg(LinkTraceRing::Capacity + 4));

    // A damaged answer with each left-out value, and a settings block, traced as text.
    for (uint16_t id : SecretIds) {
        QByteArray payload(4, '\x11');
        PacketFormat::appendLe16(payload, id);
        payload.append(char(secretValue(id).size()));
        payload.append(secretValue(id));
        qCDebug(linkLog).noquote() << QString::fromLatin1(
            "text " + PacketFormat::frame(PacketFormat::ParameterValue, payload));
    }
    QByteArray block(4, '\x01');
    PacketFormat::appendLe16(block, ParamId::AppKey);
    block.append(char(secretValue(ParamId::AppKey).size()));
    block.append(secretValue(ParamId::AppKey));
    qCDebug(linkLog).noquote() << QString::fromLatin1(
        PacketFormat::frame(PacketFormat::SettingsBlock, block));
    lines = LinkTraceRing::lines();
    for (const QString& traced : lines.mid(lines.size() - 10)) {
        for (uint16_t id : SecretIds)
            QVERIFY2(!traced.toLatin1().contains(secretValue(id)), qPrintable(traced));
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BundleTest test;
    return RunTestClasses::run({&test}, argc, argv);
}
#include "test_bundle.moc"
