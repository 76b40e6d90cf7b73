#pragma once

#include <QVector>
#include <cstdint>

// The parameters one device model carries, for callers that need them as a list.
QVector<uint16_t> ModelSettingIds(uint8_t deviceCode); // registry row order
QVector<uint16_t> ModelStateIds(uint8_t deviceCode);   // the order a state read asks for them
