// Writes random settings to simulated devices of every model over lines that
// drop, damage, split, delay and chatter, the way an installer's cable and a
// busy USB hub do, and judges each round by what the device holds afterwards,
// read from the simulator itself rather than over the faulty line:
//   verified         quelt-cli reported success and the device holds the values
//   reported failed  quelt-cli reported a failure (the installer knows to retry)
//   silently wrong   quelt-cli reported success but the device holds other values
// Silently wrong rounds must never happen; the exit status is 1 if one did.
//
//   soak_settings [--rounds N] [--seed S] [--results FILE]
//
// With --results the counts are added to those already in FILE, which is
// rewritten after every round, so that runs stopped early still count and many
// runs sum to one figure; without --seed such a run takes the next seed after
// the runs already summed, so that no round repeats another.
#include "params/core/DeviceCatalogue.h"
#include "params/core/ModelParameters.h"
#include "params/core/ParameterIds.h"
#include "params/core/ParameterRegistry.h"
#include "params/core/SettingsProfile.h"
#include "params/core/SettingsRules.h"
#include "tests/support/CliProcess.h"
#include "tests/support/DevsimProcess.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <memory>

namespace {

// Every model's line misbehaves; which way varies with the model, so that each
// fault meets each kind of settings block. The rates are stated in the output.
QStringList faultsFor(int modelIndex, uint8_t model)
{
    QStringList faults{"--drop-every", "9", "--corrupt-every", "7", "--latency-ms", "2"};
    if (modelIndex % 3 == 0)
        faults << "--split";
    if (modelIndex % 3 == 1)
        faults << "--noise";
    // Every third read of one setting is answered well framed but malformed, in
    // the read before a write or in its read-back, each kind on some model.
    const char* const kinds[] = {"short", "unknown", "other"};
    const uint16_t struck = ModelSettingIds(model).value(modelIndex % 4);
    faults << "--malformed-answer"
           << QStringLiteral("%1=%2").arg(struck).arg(QLatin1String(kinds[modelIndex % 3]))
           << "--malformed-every" << "3";
    if (modelIndex % 2 == 1)
        faults << "--malformed-after-write";
    return faults;
}

QByteArray randomBytes(uint16_t id, QRandomGenerator& random)
{
    QByteArray bytes(GetParamSize(GetParamIndex(id)), '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// A value for each setting of the model, random bytes of its size within the
// model's rules (a write that breaks one is refused before the line is used).
// The custom frequency plan choice is left out: without a plan it is refused
// before any byte goes out, which says nothing about the line; so are the
// keys, addresses and cellular password, which a document does not carry.
QMap<uint16_t, QByteArray> randomSettings(uint8_t model, QRandomGenerator& random)
{
    QMap<uint16_t, QByteArray> values;
    for (const uint16_t id : ModelSettingIds(model)) {
        if (id == ParamId::FrequencyPlan || SettingsProfile::staysWithDevice(id))
            continue;
        values.insert(id, randomBytes(id, random));
    }
    for (QVector<SettingsRules::Broken> broken = SettingsRules::broken(model, values, values, 0);
         !broken.isEmpty(); broken = SettingsRules::broken(model, values, values, 0)) {
        for (const SettingsRules::Broken& rule : broken) {
            for (const uint16_t id : rule.ids)
                values.insert(id, randomBytes(id, random));
        }
    }
    return values;
}

QByteArray document(uint8_t model, const QMap<uint16_t, QByteArray>& values)
{
    QJsonObject params;
    for (auto value = values.begin(); value != values.end(); ++value)
        params.insert(QString::number(value.key()), QString::fromLatin1(value.value().toHex()));
    return QJsonDocument(QJsonObject{{"model", model}, {"params", params}}).toJson();
}

// What the simulated device holds, asked on its control input.
bool deviceHolds(DevsimProcess& device, const QMap<uint16_t, QByteArray>& values)
{
    for (auto value = values.begin(); value != values.end(); ++value)
        device.control("get " + QByteArray::number(value.key()));
    QMap<uint16_t, QByteArray> held;
    const bool allAnswered = QTest::qWaitFor(
        [&] {
            for (const QString& line : device.takeLines()) {
                const QStringList words = line.split(' ');
                if (words.size() == 3 && words.first() == QLatin1String("value"))
                    held.insert(uint16_t(words.at(1).toUInt()),
                                QByteArray::fromHex(words.at(2).toLatin1()));
            }
            return held.size() == values.size();
        },
        10000);
    return allAnswered && held == values;
}

struct Tally
{
    qint64 rounds = 0;
    qint64 verified = 0;
    qint64 reportedFailed = 0;
    qint64 silentlyWrong = 0;
    qint64 runs = 0;

    Tally operator+(const Tally& other) const
    {
        return {rounds + other.rounds, verified + other.verified,
                reportedFailed + other.reportedFailed, silentlyWrong + other.silentlyWrong,
                runs + other.runs};
    }
};

// The sums of earlier runs; nothing yet when the file does not exist.
bool readResults(const QString& path, Tally& sums)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    if (object.isEmpty())
        return false;
    sums = {object.value("rounds").toVariant().toLongLong(),
            object.value("verified").toVariant().toLongLong(),
            object.value("reportedFailed").toVariant().toLongLong(),
            object.value("silentlyWrong").toVariant().toLongLong(),
            object.value("runs").toVariant().toLongLong()};
    return true;
}

bool writeResults(const QString& path, const Tally& sums, const QString& faults)
{
    const QJsonObject object{{"rounds", sums.rounds},
                             {"verified", sums.verified},
                             {"reportedFailed", sums.reportedFailed},
                             {"silentlyWrong", sums.silentlyWrong},
                             {"runs", sums.runs},
                             {"faults", faults}};
    // Written beside and renamed, so that a run cut off mid-write loses one round, not all.
    const QString partial = path + QStringLiteral(".partial");
    QFile file(partial);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(QJsonDocument(object).toJson()) < 0 || !file.flush())
        return false;
    file.close();
    QFile::remove(path);
    return QFile::rename(partial, path);
}

void printTally(QTextStream& out, const QString& what, const Tally& tally)
{
    out << what << " rounds " << tally.rounds << ": verified " << tally.verified
        << ", reported failed " << tally.reportedFailed << ", silently wrong "
        << tally.silentlyWrong << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption rounds("rounds", "rounds to run", "N", "100");
    const QCommandLineOption seed("seed", "random seed", "S", "1");
    const QCommandLineOption results("results", "file the counts are added to", "FILE");
    parser.addOptions({rounds, seed, results});
    parser.addHelpOption();
    parser.process(app);
    QTextStream out(stdout);
    const QString resultsPath = parser.value(results);
    Tally earlier;
    if (!resultsPath.isEmpty() && !readResults(resultsPath, earlier)) {
        out << "cannot read the results file " << resultsPath << '\n';
        return 2;
    }
    const quint32 seedValue = parser.isSet(seed) || resultsPath.isEmpty()
                                  ? parser.value(seed).toUInt()
                                  : quint32(earlier.runs + 1);
    QRandomGenerator random(seedValue);

    QVector<uint8_t> models;
    for (const DeviceModelEntry& entry : ConfigurationModelList) {
        if (!ModelSettingIds(entry.code).isEmpty())
            models.append(entry.code);
    }
    const QString faults =
        QStringLiteral("models: %1, each on a line that loses every 9th answer, damages every "
                       "7th, delays each by 2 ms; a third of them split answers in three, a third "
                       "write a text line before each; every third read of one setting of each "
                       "answered malformed in a valid frame (short, unknown id or another id; on "
                       "half of them only once written); the link's waits at 1/20")
            .arg(models.size());
    out << faults << "\nseed " << seedValue << '\n' << Qt::flush;

    QTemporaryDir dir;
    std::vector<std::unique_ptr<DevsimProcess>> devices(size_t(models.size()));
    Tally tally;
    tally.runs = 1;
    const int total = parser.value(rounds).toInt();
    for (int round = 0; round < total; ++round) {
        if (!resultsPath.isEmpty() && round > 0 &&
            !writeResults(resultsPath, earlier + tally, faults)) {
            out << "cannot write the results file " << resultsPath << '\n';
            return 2;
        }
        ++tally.rounds;
        const int index = round % models.size();
        const uint8_t model = models.at(index);
        auto& device = devices[size_t(index)];
        if (!device) {
            device = std::make_unique<DevsimProcess>(
                QStringList{"--model", QString::number(model)} + faultsFor(index, model));
            if (!device->started()) {
                out << "quelt-devsim did not start\n";
                return 2;
            }
        }
        const QMap<uint16_t, QByteArray> values = randomSettings(model, random);
        const QString path = dir.filePath(QStringLiteral("round.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(document(model, values)) < 0)
            return 2;
        file.close();
        const CliRun run =
            runCli(portArgs(*device, {"--model", QString::number(model), "--time-scale", "0.05",
                                      "--timeout", "120", "settings", "set", path}));
        if (run.exitCode != 0) {
            ++tally.reportedFailed;
            out << "round " << round << ", model " << model << ": reported failed, exit "
                << run.exitCode << ": " << run.err.trimmed().section('\n', -1) << '\n';
            continue;
        }
        if (deviceHolds(*device, values)) {
            ++tally.verified;
        } else {
            ++tally.silentlyWrong;
            out << "round " << round << ", model " << model
                << ": reported good, but the device holds other values\n";
        }
    }
    printTally(out, QStringLiteral("this run:"), tally);
    if (!resultsPath.isEmpty()) {
        const Tally sums = earlier + tally;
        if (!writeResults(resultsPath, sums, faults)) {
            out << "cannot write the results file " << resultsPath << '\n';
            return 2;
        }
        printTally(out, QStringLiteral("summed over %1 runs:").arg(sums.runs), sums);
    }
    return tally.silentlyWrong == 0 ? 0 : 1;
}
