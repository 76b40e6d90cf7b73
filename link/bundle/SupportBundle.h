#pragma once

#include "link/bundle/BundleArchive.h"
#include "params/core/SettingsChanges.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class DeviceHistory;
struct DeviceValues;

// What a support engineer needs to see and replay a customer's device: what it
// is, its settings, one snapshot of its state, its history of writes, the
// link's trace of the run and the versions of everything involved. Nothing
// BundleSecrets leaves out is ever part of it.
struct SupportBundle
{
    uint8_t model = 0;
    QString firmware; // the device's firmware text
    QString devEui;   // 16 hexadecimal digits, capitals
    SettingsValues settings;
    SettingsValues state;              // includes the frequency plans it offers
    QMap<QString, QByteArray> history; // entry file name to its document, oldest first
    QStringList trace;
    QJsonObject versions;

    // From the values a link has read (settings and state) and the device's history.
    static SupportBundle collect(const DeviceValues& values, uint8_t model,
                                 const DeviceHistory& deviceHistory, const QStringList& trace);

    // The values without those the bundle leaves out.
    static SettingsValues kept(const SettingsValues& values);

    // The program that made the bundle, the Qt it was built with and runs on, the system.
    static QJsonObject runningVersions(const QString& program);

    BundleArchive::Files files() const;

    // The bundle's device from its files; nothing, with the reason in *error,
    // when a file is missing or does not fit the model it names.
    static std::optional<SupportBundle> fromFiles(const BundleArchive::Files& files,
                                                  QString* error);
};
