#pragma once

// The mask patterns as packed lines of modules, for masking and scoring whole
// rows and columns at once.

#include "production/qr/QrTables.h"

#include <cstdint>

namespace QrMaskPatterns {

// A row or column of up to 177 modules occupies bits Margin to Margin + size - 1
// of three 64-bit words; the light margin on both sides stands for the quiet zone.
constexpr int Margin = 4;
constexpr int Words = 3;
// Every mask repeats itself along a row and along a column after 12 modules.
constexpr int Period = 12;

struct PatternTable
{
    // lines[mask][index % Period]: the modules that the mask inverts on row
    // `index` (when built across columns) or on column `index` (across rows).
    uint64_t lines[8][Period][Words];
};

constexpr PatternTable makePatterns(bool rows)
{
    PatternTable table{};
    for (int mask = 0; mask < 8; ++mask) {
        for (int index = 0; index < Period; ++index) {
            for (int along = 0; along < QrTables::MaxSize; ++along) {
                const bool inverted = rows ? QrTables::maskBit(mask, index, along)
                                           : QrTables::maskBit(mask, along, index);
                if (inverted) {
                    const int bit = along + Margin;
                    table.lines[mask][index][bit / 64] |= uint64_t(1) << (bit % 64);
                }
            }
        }
    }
    return table;
}

inline constexpr PatternTable RowPatterns = makePatterns(true);
inline constexpr PatternTable ColumnPatterns = makePatterns(false);

} // namespace QrMaskPatterns
