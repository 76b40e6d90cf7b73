#pragma once

#include "production/labels/LabelQrForm.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <optional>

class QCommandLineParser;

// quelt-cli production's choice of what the labels' QR codes carry:
// --label-qr identity|tr005, --profile-id HEX8, --no-keys-on-labels.
struct LabelQrOptions
{
    QCommandLineOption form{QStringLiteral("label-qr"), QString(), QStringLiteral("identity|tr005"),
                            QStringLiteral("identity")};
    QCommandLineOption profileId{QStringLiteral("profile-id"), QString(), QStringLiteral("HEX8"),
                                 QString::fromLatin1(LabelQrForm::DefaultProfileId)};
    QCommandLineOption noKeys{QStringLiteral("no-keys-on-labels")};

    QList<QCommandLineOption> all() const { return {form, profileId, noKeys}; }

    // The form asked for; nullopt with `error` for a wrong value.
    std::optional<LabelQrForm> chosen(const QCommandLineParser& parser, QString* error) const;
};
