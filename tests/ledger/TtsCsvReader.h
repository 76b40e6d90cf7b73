#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Reads an end device CSV the way The Things Stack's import documents it: a
// header row is required and gives the delimiter (semicolon or comma); each row
// has as many fields as the header; quotes hold delimiters and doubled quotes;
// unknown columns are ignored; app_eui stands for join_eui; EUIs are 16 and keys
// 32 hexadecimal digits; a device id is lower case letters, digits and hyphens.
struct TtsCsvDevice
{
    QString id;
    QString devEui;
    QString joinEui;
    QString name;
    QString frequencyPlan;
    QString lorawanVersion;
    QString phyVersion;
    QString appKey; // empty without the column
};

struct TtsCsvRead
{
    QList<TtsCsvDevice> devices;
    QString error; // empty: the whole file was read
};

TtsCsvRead readTtsCsv(const QString& text);
