#include "params/core/HubSettings.h"

#include <algorithm>
#include <cstring>

namespace HubSettings {

// Band names are the operators' own and stay untranslated.
const std::array<const char*, 6> BandNames = {"Band 1", "Band 3",  "Band 5",
                                              "Band 8", "Band 20", "Band 28"};

QMap<int, QString> bandNameMap()
{
    QMap<int, QString> names;
    for (int band = 0; band < int(BandNames.size()); ++band)
        names.insert(band, QString::fromLatin1(BandNames[band]));
    return names;
}

bool bandAllowed(uint8_t mask, int band)
{
    return band >= 0 && band < 8 && (mask >> band) & 1;
}

uint8_t bandMask(uint8_t stored, const QVector<bool>& checked)
{
    const int offered = int(BandNames.size());
    uint8_t mask = uint8_t(stored & ~((1u << offered) - 1));
    for (int band = 0; band < std::min(int(checked.size()), offered); ++band) {
        if (checked.at(band))
            mask = uint8_t(mask | (1u << band));
    }
    return mask;
}

} // namespace HubSettings

namespace TextParameter {

QString shown(const QByteArray& stored)
{
    const int end = stored.indexOf('\0');
    return QString::fromUtf8(end < 0 ? stored : stored.left(end));
}

QByteArray stored(const QString& text, int size, int maximumBytes)
{
    QByteArray bytes(size, '\0');
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() <= std::min(maximumBytes, size))
        std::memcpy(bytes.data(), utf8.constData(), size_t(utf8.size()));
    return bytes;
}

} // namespace TextParameter
