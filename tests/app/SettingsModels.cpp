#include "SettingsModels.h"

#include "ModelParameters.h"

#include <QList>
#include <QPair>

const char* const SettingsFirmware = "fw v2.9";

namespace {

QByteArray meterAddresses()
{
    QByteArray addresses;
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t address = 1000000 + i * 1111;
        QByteArray bytes(4, '\0');
        for (int b = 0; b < 4; ++b)
            bytes[b] = char(uint8_t(address >> (8 * b)));
        addresses += QByteArray::number(22 + i) + ':' + bytes.toHex() + ' ';
    }
    return addresses;
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(uint8_t(seed + 7 * i));
    return bytes.toHex();
}

} // namespace

const QVector<SettingsModel>& settingsModels()
{
    static const QByteArray inputs = "12:02 13:02 14:02 15:02 38:02 39:03 40:03 41:02";
    static const QVector<SettingsModel> models = {
        {"PK-20", 1, inputs},
        {"PK-24", 2, inputs},
        // No longer supported from firmware 1 on: the box offers only 0.
        {"PK-40", 10, inputs + " 42:00"},
        {"PK-44", 26, inputs + " 42:00"},
        {"MR-61", 6, "12:02 13:02 32:08 21:e803 33:08 " + meterAddresses()},
        {"MR-62", 14, "32:0b 21:8813 33:0a " + meterAddresses()},
        {"TK-50", 7, "38:03 78:07 79:01 80:f6 81:1e"},
        {"TK-60", 9, "38:02 39:03 48:0a 78:05 79:01 85:2c01 86:d007"},
        {"Kivo-DW10", 8, "38:02 39:04 43:00"},
        {"Kivo-AC10", 11, "43:0f 44:03"},
        {"Kivo-IR10", 12, "43:1e 124:01"},
        {"Kivo-SM10", 13, ""},
        {"Kivo-HT10", 27, "38:02 39:04 43:0a 44:04 80:f6 81:1e 88:14 89:50 79:01 78:06"},
        {"GZHE/GZGE", 16, ""},
        {"GX-3", 28, ""},
        {"GX-4", 18, "38:02 39:03 56:d2040000 70:02"},
        {"LX-9", 19, "63:06 62:08 71:01 127:01"},
        {"TK-70", 24, ""},
        {"DLX-1", 30, "95:05 96:03 97:2d 99:07 129:01 130:01 85:6400 86:c800 131:05"},
        {"Kivo-MU10", 37,
         "80:f6 81:1e 88:14 89:3c 79:01 125:07 115:32 116:64 117:6400 118:e803 119:9001 "
         "120:b80b"},
    };
    return models;
}

QVector<QPair<uint16_t, QByteArray>> settingsValues(const SettingsModel& model)
{
    // Periods within every model's list: the gas-meter and GX-4 boxes offer hours only.
    const QByteArray common = "1:01 3:02 4:01 5:02 6:03 7:06 8:04 9:03 10:04 16:02 49:03 55:c6fd "
                              "2:" +
                              pattern(69, 1) + " 57:" + pattern(8, 2) + " 58:" + pattern(16, 3) +
                              " 59:" + pattern(16, 4) + " 60:" + pattern(16, 5) +
                              " 61:" + pattern(4, 6);
    const QVector<uint16_t> carried = ModelSettingIds(model.code);
    QVector<QPair<uint16_t, QByteArray>> values;
    for (const QByteArray& item : (common + ' ' + model.values).split(' ')) {
        if (item.isEmpty())
            continue;
        const QList<QByteArray> parts = item.split(':');
        const uint16_t id = parts.at(0).toUShort();
        if (carried.contains(id))
            values.append({id, QByteArray::fromHex(parts.at(1))});
    }
    return values;
}
