#pragma once

#include "production/qr/QrMaskPatterns.h"

#include <cstdint>

// Finds the data mask of lowest penalty. Instead of redrawing the matrix eight
// times it packs the unmasked symbol into rows and columns of bits once and
// scores each mask with word-wide operations.
class QrMaskSelector
{
public:
    static constexpr int Dark = 1; // module flags of the matrix handed in
    static constexpr int Function = 2;
    static constexpr int MaxSize = QrTables::MaxSize;

    // `modules[x][y]` holds the flags above, format areas light; the result is
    // 0 to 7, the lower mask winning a tie.
    int select(const uint8_t (&modules)[MaxSize][MaxSize], int size, int level);
    // The penalty of `mask` found by the last select().
    int penalty(int mask) const { return m_penalties[mask]; }

private:
    using Words = uint64_t[QrMaskPatterns::Words];

    void pack(const uint8_t (&modules)[MaxSize][MaxSize]);
    void setFormat(int level, int mask, bool on);
    template <int W> int score(int mask) const;

    int m_size = 0;
    int m_penalties[8] = {};
    // Dark modules (with the format information of the mask being scored) and
    // the modules a mask may invert, by row and by column.
    Words m_rowDark[MaxSize] = {};
    Words m_rowFree[MaxSize] = {};
    Words m_columnDark[MaxSize] = {};
    Words m_columnFree[MaxSize] = {};
};
