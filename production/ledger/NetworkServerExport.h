#pragma once

#include "production/ledger/KeyLedger.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The programmed records as the network servers import them without a form:
// The Things Stack's CSV and JSON end devices, and ChirpStack v4's devices
// with their keys as its REST API takes them. AppKeys appear only when asked for.
namespace NetworkServerExport {

constexpr const char* DefaultLorawanVersion = "MAC_V1_0_3";
constexpr const char* DefaultPhyVersion = "PHY_V1_0_3_REV_A";

// The model's name by DevEUI; a device missing here is named by its DevEUI alone.
using ModelNames = QHash<QString, QString>;

// What The Things Stack needs to create a device that the ledger does not know.
struct TtsDeviceSettings
{
    QString frequencyPlan;
    QString lorawanVersion = QString::fromLatin1(DefaultLorawanVersion);
    QString phyVersion = QString::fromLatin1(DefaultPhyVersion);
};

// How the root key goes into a JSON end device: left out, as it is, or
// wrapped under a key-encryption key the Join Server knows by its label.
struct JsonKeys
{
    bool included = false;
    QByteArray wrapKey; // empty: the key as it is
    QString kekLabel;
};

struct ChirpStackTarget
{
    QString applicationId;   // UUID
    QString deviceProfileId; // UUID
};

// The model's name, a space and the DevEUI.
QString deviceName(const ProgrammedRecord& record, const ModelNames& models);

// id;dev_eui;join_eui;name;frequency_plan_id;lorawan_version;lorawan_phy_version[;app_key]
QString ttsCsv(const QList<ProgrammedRecord>& records, const ModelNames& models,
               const TtsDeviceSettings& settings, bool withKeys);

// One end device per line as `ttn-lw-cli end-devices create` reads them; nullopt
// when a key cannot be wrapped.
std::optional<QString> ttsJson(const QList<ProgrammedRecord>& records, const ModelNames& models,
                               const TtsDeviceSettings& settings, const JsonKeys& keys);

// One {"device": ..., "deviceKeys": ...} per line; a LoRaWAN 1.0.x root key
// belongs in nwkKey (ChirpStack reads appKey only for 1.1 devices).
QString chirpStackJson(const QList<ProgrammedRecord>& records, const ModelNames& models,
                       const ChirpStackTarget& target, bool withKeys);

// True for a UUID written out in its 36 characters, 8-4-4-4-12.
bool isUuid(const QString& text);

} // namespace NetworkServerExport
