#include "tests/app/SettingsModels.h"

#include "params/core/ModelParameters.h"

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

// A text parameter of `size` bytes, zero-padded.
QByteArray text(const char* value, int size)
{
    return QByteArray(value).leftJustified(size, '\0').toHex();
}

// The PK-28 with a Mercury meter: the numeric addresses are shown, the text
// ones are held as read.
QByteArray pk28()
{
    QByteArray values = "12:02 13:02 38:02 39:03 19:01 20:05 21:f401 34:01 35:02 37:03 108:01 "
                        "91:11 92:04 109:01 110:02 111:02 112:e803 "
                        "113:0304000a000102006400" +
                        QByteArray(40, '0') + " 122:030a1b2c" + QByteArray(122, '0') + ' ' +
                        meterAddresses();
    for (int i = 0; i < 6; ++i)
        values += ' ' + QByteArray::number(138 + i) + ':' + text("0042", 32);
    return values;
}

QByteArray hubTexts()
{
    return "66:" + text("10.0.0.1", 16) + " 67:" + text("1883", 7) +
           " 68:" + text("meters/hub", 30) + " 69:" + text("hub-17", 30) +
           " 74:" + text("internet", 40) + " 75:" + text("installer", 30) +
           " 76:" + text("s3cret", 30);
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
        {"PK-28 232", 3, pk28()},
        {"PK-28 485", 4, pk28()},
        {"HB-5", 21, inputs + " 64:01 65:03 73:01 77:02 " + hubTexts()},
        // A poll entry's second byte is the device's own and travels back as read.
        {"HB-6", 29,
         inputs + " 64:01 77:02 90:00 91:05 92:03 109:01 110:02 111:03 112:8813 121:02 94:35 " +
             "93:03071000040000ff" + QByteArray(64, '0') + ' ' + hubTexts()},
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
