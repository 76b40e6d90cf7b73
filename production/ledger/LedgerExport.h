#pragma once

#include "production/ledger/KeyLedger.h"

#include <QList>
#include <QString>
#include <QStringList>

// The programmed records as files for others: a plain CSV for the factory's
// own records, and the CSV device import of The Things Stack. AppKeys appear
// only when asked for.
namespace LedgerExport {

constexpr const char* DefaultProfileId = "00000000";

// dev_eui,app_eui[,app_key],mcu_id,station,programmed_at,qr with a LoRaWAN
// TR005 QR text per device ("LW:D0:AppEUI:DevEUI:ProfileID").
QString plainCsv(const QList<ProgrammedRecord>& records, bool withKeys, const QString& profileId);

// id;dev_eui;join_eui[;app_key], semicolons and a header as The Things Stack imports them.
QString networkCsv(const QList<ProgrammedRecord>& records, bool withKeys);

// One line of fields, each quoted when it holds the separator, a quote or a line end.
QString csvRow(const QStringList& fields, QChar separator);

QString qrText(const QString& appEui, const QString& devEui, const QString& profileId);

// True for 8 hexadecimal digits.
bool isProfileId(const QString& text);

} // namespace LedgerExport
