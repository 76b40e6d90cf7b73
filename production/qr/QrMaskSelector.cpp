#include "production/qr/QrMaskSelector.h"

#include <cstdlib>

using QrMaskPatterns::Margin;

namespace {

// Portable builds have no population count instruction, and the library call
// for it costs more than these few operations.
inline int bitCount(uint64_t v)
{
    v = v - ((v >> 1) & 0x5555555555555555u);
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((v * 0x0101010101010101u) >> 56);
}

// One row or column in W words; bit p is module p - Margin, light outside the symbol.
template <int W> struct Line
{
    uint64_t w[W];

    static Line load(const uint64_t* words)
    {
        Line line;
        for (int i = 0; i < W; ++i)
            line.w[i] = words[i];
        return line;
    }
    // Bits from..to-1 set.
    static Line range(int from, int to)
    {
        Line line{};
        for (int bit = from; bit < to; ++bit)
            line.w[bit / 64] |= uint64_t(1) << (bit % 64);
        return line;
    }
    Line operator&(const Line& o) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] & o.w[i];
        return r;
    }
    Line operator|(const Line& o) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] | o.w[i];
        return r;
    }
    Line operator^(const Line& o) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = w[i] ^ o.w[i];
        return r;
    }
    Line operator~() const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = ~w[i];
        return r;
    }
    // Bit p of the result is bit p + k of this line (the module k further on).
    Line ahead(int k) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = (w[i] >> k) | (i + 1 < W ? w[i + 1] << (64 - k) : 0);
        return r;
    }
    // Bit p of the result is bit p - k of this line (the module k back).
    Line behind(int k) const
    {
        Line r;
        for (int i = 0; i < W; ++i)
            r.w[i] = (w[i] << k) | (i > 0 ? w[i - 1] >> (64 - k) : 0);
        return r;
    }
    int count() const
    {
        int n = 0;
        for (int i = 0; i < W; ++i)
            n += bitCount(w[i]);
        return n;
    }
};

constexpr int RunPenalty = 3;   // a run of five, plus one per further module
constexpr int BlockPenalty = 3; // a 2 x 2 block of one colour
constexpr int FinderPenalty = 40;
constexpr int BalancePenalty = 10;

// Penalty of the runs and finder-like patterns of one line; `same` has bit p set
// when modules p and p + 1 are both in the symbol and of one colour.
template <int W> int lineScore(const Line<W>& dark, const Line<W>& same)
{
    const Line<W> fiveSame = same & same.ahead(1) & same.ahead(2) & same.ahead(3);
    const Line<W> runStarts = fiveSame & ~same.behind(1);
    // A run of n >= 5 covers n - 4 windows of five and scores n - 2.
    const int runs = fiveSame.count() + (RunPenalty - 1) * runStarts.count();

    const Line<W> light = ~dark;
    const Line<W> finder = dark & light.ahead(1) & dark.ahead(2) & dark.ahead(3) & dark.ahead(4) &
                           light.ahead(5) & dark.ahead(6) & light.behind(1) & light.ahead(7);
    const Line<W> quietBefore = light.behind(2) & light.behind(3) & light.behind(4);
    const Line<W> quietAfter = light.ahead(8) & light.ahead(9) & light.ahead(10);
    return runs + FinderPenalty * (finder & (quietBefore | quietAfter)).count();
}

} // namespace

int QrMaskSelector::select(const uint8_t (&modules)[MaxSize][MaxSize], int size, int level)
{
    m_size = size;
    pack(modules);
    int best = 0;
    for (int mask = 0; mask < 8; ++mask) {
        setFormat(level, mask, true);
        m_penalties[mask] = size + 2 * Margin <= 64    ? score<1>(mask)
                            : size + 2 * Margin <= 128 ? score<2>(mask)
                                                       : score<3>(mask);
        setFormat(level, mask, false);
        if (m_penalties[mask] < m_penalties[best])
            best = mask;
    }
    return best;
}

void QrMaskSelector::pack(const uint8_t (&modules)[MaxSize][MaxSize])
{
    for (int i = 0; i < m_size; ++i) {
        for (int w = 0; w < QrMaskPatterns::Words; ++w) {
            m_rowDark[i][w] = m_rowFree[i][w] = 0;
            m_columnDark[i][w] = m_columnFree[i][w] = 0;
        }
    }
    for (int x = 0; x < m_size; ++x) {
        const int rowShift = (x + Margin) % 64;
        const int rowWord = (x + Margin) / 64;
        uint64_t* columnDark = m_columnDark[x];
        uint64_t* columnFree = m_columnFree[x];
        for (int y = 0; y < m_size; ++y) {
            const uint64_t dark = modules[x][y] & Dark;
            const uint64_t free = (modules[x][y] & Function) == 0;
            const int bit = y + Margin;
            columnDark[bit / 64] |= dark << (bit % 64);
            columnFree[bit / 64] |= free << (bit % 64);
            m_rowDark[y][rowWord] |= dark << rowShift;
            m_rowFree[y][rowWord] |= free << rowShift;
        }
    }
}

// Writes (or clears again) the dark modules of the format information of `mask`;
// the format areas are light and outside the masks' reach otherwise.
void QrMaskSelector::setFormat(int level, int mask, bool on)
{
    const int word = QrTables::formatWord(level, mask);
    for (int bit = 0; bit < 15; ++bit) {
        if (!(word & (1 << bit)))
            continue;
        for (const bool second : {false, true}) {
            const QrTables::ModulePosition p = QrTables::formatPosition(m_size, bit, second);
            const int xBit = p.x + Margin;
            const int yBit = p.y + Margin;
            uint64_t& row = m_rowDark[p.y][xBit / 64];
            uint64_t& column = m_columnDark[p.x][yBit / 64];
            const uint64_t rowBit = uint64_t(1) << (xBit % 64);
            const uint64_t columnBit = uint64_t(1) << (yBit % 64);
            row = on ? row | rowBit : row & ~rowBit;
            column = on ? column | columnBit : column & ~columnBit;
        }
    }
}

template <int W> int QrMaskSelector::score(int mask) const
{
    using L = Line<W>;
    const L inSymbolPairs = L::range(Margin, Margin + m_size - 1);
    const auto& rowPatterns = QrMaskPatterns::RowPatterns.lines[mask];
    const auto& columnPatterns = QrMaskPatterns::ColumnPatterns.lines[mask];

    int score = 0;
    int dark = 0;
    L previous{};
    L previousSame{};
    for (int y = 0; y < m_size; ++y) {
        const L row = L::load(m_rowDark[y]) ^
                      (L::load(rowPatterns[y % QrMaskPatterns::Period]) & L::load(m_rowFree[y]));
        const L same = ~(row ^ row.ahead(1)) & inSymbolPairs;
        score += lineScore(row, same);
        dark += row.count();
        if (y > 0)
            score += BlockPenalty * (same & previousSame & ~(row ^ previous)).count();
        previous = row;
        previousSame = same;
    }
    for (int x = 0; x < m_size; ++x) {
        const L column =
            L::load(m_columnDark[x]) ^
            (L::load(columnPatterns[x % QrMaskPatterns::Period]) & L::load(m_columnFree[x]));
        score += lineScore(column, ~(column ^ column.ahead(1)) & inSymbolPairs);
    }
    const int percent = 100 * dark / (m_size * m_size);
    return score + BalancePenalty * (std::abs(50 - percent) / 5);
}
