#include "tools/cli/DeviceCommands.h"

#include "link/core/PacketFormat.h"
#include "link/core/PortEnumerator.h"
#include "params/core/DeviceCatalogue.h"
#include "params/core/ModelParameters.h"
#include "params/core/ModelTable.h"
#include "params/core/ParameterJson.h"
#include "params/core/ParameterRegistry.h"
#include "tools/cli/CliCommand.h"
#include "tools/cli/CliOutput.h"
#include "tools/cli/KeysOutput.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace DeviceCommands {

namespace {

DeviceOptions givenOptions;

// Frequency plan codes and the bit of the plan mask that offers each.
struct PlanBit
{
    int code;
    int bit;
};
constexpr PlanBit planBits[] = {{1, 0}, {2, 1}, {3, 2},  {4, 3},  {5, 3},  {6, 4},
                                {7, 5}, {8, 6}, {10, 8}, {11, 9}, {12, 10}};

int usage(const char* text)
{
    QTextStream(stderr) << "usage: quelt-cli [OPTIONS] " << text << Qt::endl;
    return ExitUsage;
}

QJsonValue modelNameJson(uint8_t model)
{
    const QString name = modelName(model);
    return name.isEmpty() ? QJsonValue() : QJsonValue(name);
}

QJsonArray offeredPlans(const DeviceValues& values)
{
    const QByteArray mask = ParameterJson::storedBytes(values, StateId::FrequencyPlanMask);
    const uint32_t bits = PacketFormat::readLe32(mask.constData());
    QJsonArray plans;
    for (const PlanBit& plan : planBits) {
        if (bits & (1u << plan.bit))
            plans.append(plan.code);
    }
    return plans;
}

// The AppKey and session keys the device reports with its state: what lets
// anyone join or read its traffic.
bool isStateKey(uint16_t id)
{
    return id == StateId::AppKey || id == StateId::NwkSKey || id == StateId::AppSKey;
}

} // namespace

void setOptions(const DeviceOptions& deviceOptions)
{
    givenOptions = deviceOptions;
}

const DeviceOptions& options()
{
    return givenOptions;
}

uint8_t expectedModel()
{
    return givenOptions.model.value_or(PK20);
}

QString modelName(uint8_t model)
{
    // The second hardware code of the gas meter sensor goes by the name of the first.
    const char* name = DeviceModelName(static_cast<EDeviceType>(modelRow(model).chooserCode));
    return name ? QString::fromUtf8(name) : QString();
}

int ports(const QStringList& args)
{
    if (!args.isEmpty())
        return usage("ports");
    QJsonArray list;
    for (const SerialPortDescription& port : SystemPortEnumerator().availablePorts()) {
        list.append(QJsonObject{
            {QStringLiteral("name"), port.name},
            {QStringLiteral("description"), port.description},
            {QStringLiteral("vid"), port.vendorId ? QJsonValue(*port.vendorId) : QJsonValue()},
            {QStringLiteral("pid"), port.productId ? QJsonValue(*port.productId) : QJsonValue()},
        });
    }
    CliOutput::printJson(list);
    return ExitOk;
}

int identify(const QStringList& args)
{
    if (!args.isEmpty())
        return usage("identify");
    DeviceSession session(options());
    if (const int status = session.open(expectedModel()); status != ExitOk)
        return status;
    if (const int status = session.readState(); status != ExitOk)
        return status;
    // A model without a state list reads none of these: the storage then holds
    // nothing of this device, and null says so.
    const QVector<uint16_t> read = ModelStateIds(session.model());
    const auto ifRead = [&read](uint16_t id, const QJsonValue& value) {
        return read.contains(id) ? value : QJsonValue();
    };
    const QByteArray firmware = ParameterJson::storedBytes(session.values(), StateId::Firmware);
    CliOutput::printJson(QJsonObject{
        {QStringLiteral("port"), session.portName()},
        {QStringLiteral("model"), session.model()},
        {QStringLiteral("name"), modelNameJson(session.model())},
        {QStringLiteral("firmware"),
         ifRead(StateId::Firmware, QString::fromUtf8(firmware.left(firmware.indexOf('\0'))))},
        {QStringLiteral("deveui"),
         ifRead(
             StateId::DevEui,
             QString::fromLatin1(
                 ParameterJson::storedBytes(session.values(), StateId::DevEui).toHex().toUpper()))},
        {QStringLiteral("joined"),
         ifRead(StateId::JoinState,
                ParameterJson::storedBytes(session.values(), StateId::JoinState).at(0) == 1)},
        {QStringLiteral("freq_plans"), offeredPlans(session.values())},
    });
    return ExitOk;
}

int state(const QStringList& args)
{
    QStringList words = args;
    KeysOutput::Request keys;
    QString error;
    if (!KeysOutput::take(words, &keys, &error) || !words.isEmpty())
        return usage("state [--with-keys --output FILE]");
    if (const int status =
            KeysOutput::refuseKeysWithoutFile(keys.withKeys, keys.path, QStringLiteral("state"));
        status != ExitOk)
        return status;
    DeviceSession session(options());
    int status = session.open(expectedModel());
    if (status == ExitOk)
        status = session.readState();
    if (status != ExitOk)
        return status;
    QVector<uint16_t> ids = ModelStateIds(session.model());
    if (!keys.withKeys)
        ids.erase(std::remove_if(ids.begin(), ids.end(), isStateKey), ids.end());
    return KeysOutput::deliver(
        keys, QJsonDocument(ParameterJson::fromStorage(session.values(), session.model(), ids))
                  .toJson(QJsonDocument::Indented));
}

int command(const QStringList& args)
{
    bool isNumber = false;
    const uint code = args.size() == 1 ? args.first().toUInt(&isNumber) : 0;
    if (!isNumber || code > 255)
        return usage("command CODE (0 to 255)");
    DeviceSession session(options());
    const int status = session.open(expectedModel());
    return status == ExitOk ? session.sendCommand(static_cast<si_cmd_e>(code)) : status;
}

int password(const QStringList& args)
{
    if (args.size() != 1)
        return usage("password HEX|-");
    // "-" reads the password from standard input, where, unlike the command
    // line, other users of the machine cannot see it.
    QString text = args.first();
    if (text == QLatin1String("-")) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            text = QString::fromLatin1(input.readLine()).trimmed();
    }
    static const QRegularExpression hexPassword(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
    if (!hexPassword.match(text).hasMatch())
        return usage("password HEX|- (1 to 4 hexadecimal digits)");
    const uint value = text.toUInt(nullptr, 16);
    DeviceSession session(options());
    const int status = session.open(expectedModel());
    return status == ExitOk ? session.sendPassword(static_cast<uint16_t>(value)) : status;
}

} // namespace DeviceCommands
