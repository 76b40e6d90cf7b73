/*
 * Builds a QR symbol in the fixed order encode drives: choose a version from the segmentation,
 * pack the segments into data codewords, interleave them with Reed-Solomon check codewords, draw
 * the function patterns, lay the codeword bits into the free modules, then choose and apply a mask
 * with its format bits. Until applyMask, cells of m_modules carry the Dark and Function flags,
 * which placement and mask selection use to find data modules; after it each cell is 1 or 0.
 */
#include "production/qr/QrEncoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace QrTables;

namespace {

constexpr uint8_t Dark = QrMaskSelector::Dark;
constexpr uint8_t Function = QrMaskSelector::Function;
// Largest data capacity of any symbol, in bits; a stream above it fits no version.
constexpr int MaxStreamBits = 8 * dataCodewords(QrEncoder::LevelL, MaxVersion);
constexpr int ModeIndicators[4] = {0x1, 0x2, 0x4, 0x8}; // numeric, alphanumeric, 8-bit, Kanji
constexpr uint8_t PadCodewords[2] = {0xEC, 0x11};

} // namespace

bool QrEncoder::encode(int level, int version, bool autoExtent, int maskNumber, const char* source,
                       int length)
{
    if (!source || level < 0 || level >= LevelCount || version < 0 || version > MaxVersion ||
        maskNumber < -1 || maskNumber > 7)
        return false;
    // Stored before the remaining checks, so a false return can still leave them changed.
    m_level = level;
    m_maskNumber = maskNumber;
    const size_t sourceLength = length < 1 ? std::strlen(source) : static_cast<size_t>(length);
    // Nothing longer can fit: even digits take 10 bits per three.
    if (sourceLength < 1 || sourceLength > QrSegmentation::MaxSourceLength)
        return false;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(source);
    // On success m_segments is analysed for the chosen version's group and m_version is set.
    if (!chooseVersion(bytes, static_cast<int>(sourceLength), version, autoExtent))
        return false;
    // Version 1 gives 21 modules a side, version 40 gives 177.
    m_symbolSize = 4 * m_version + 17;
    writeDataStream(bytes);
    addErrorCorrection();
    // Must come before placeCodewords, which skips every Function module.
    drawFunctionPatterns();
    placeCodewords();
    // Runs on the flagged, unmasked matrix, before applyMask drops the flags.
    if (m_maskNumber < 0)
        m_maskNumber = m_maskSelector.select(m_modules, m_symbolSize, m_level);
    applyMask(m_maskNumber);
    return true;
}

// Tries the version groups from the one of the requested version on; in each the
// segments are cut for that group's count widths.
bool QrEncoder::chooseVersion(const uint8_t* source, int length, int requested, bool autoExtent)
{
    // With a requested version, groups before its own are not tried.
    for (int group = requested == 0 ? 0 : groupOfVersion(requested); group < GroupCount; ++group) {
        m_segments.analyse(source, length, group);
        const int bits = m_segments.streamBits();
        // -1 means a character count overflows this group's count indicator; either way the next
        // group is tried.
        if (bits < 0 || bits > MaxStreamBits)
            continue;
        for (int found = FirstVersionOfGroup[group]; found <= LastVersionOfGroup[group]; ++found) {
            if (8 * dataCodewords(m_level, found) < bits)
                continue;
            // Example: requested 5 with found 7 fails without autoExtent and gives version 7 with
            // it.
            if (requested != 0 && requested < found && !autoExtent)
                return false;
            // A requested version at or above the found one lies in the same group.
            m_version = std::max(requested, found);
            return true;
        }
    }
    return false;
}

// Appends the low count bits of value, most significant first, by ORing, so the bytes ahead must
// be zero. Example: at m_dataBits 5, value 0b1011 in 4 bits puts 101 in the last three bits of
// byte 0 and the final 1 at the top of byte 1.
void QrEncoder::putBits(int value, int count)
{
    while (count > 0) {
        const int room = 8 - (m_dataBits & 7);
        const int take = std::min(room, count);
        const int chunk = (value >> (count - take)) & ((1 << take) - 1);
        m_data[m_dataBits >> 3] =
            static_cast<uint8_t>(m_data[m_dataBits >> 3] | (chunk << (room - take)));
        m_dataBits += take;
        count -= take;
    }
}

// Segments, terminator, bit padding and pad codewords up to the capacity.
void QrEncoder::writeDataStream(const uint8_t* source)
{
    const int capacity = dataCodewords(m_level, m_version);
    // Zeroed because putBits only ORs, and the terminator and bit padding stay as these zeros.
    std::memset(m_data, 0, static_cast<size_t>(capacity));
    m_dataBits = 0;
    const int group = groupOfVersion(m_version);
    for (int s = 0; s < m_segments.count(); ++s) {
        const QrSegmentation::Mode mode = m_segments.mode(s);
        const int length = m_segments.length(s);
        putBits(ModeIndicators[mode], 4);
        putBits(m_segments.characters(s), CountWidths[mode][group]);
        switch (mode) {
        case QrSegmentation::Numeric:
            // Three digits take 10 bits, a trailing two 7 and one 4: "12345" writes 123, then 45.
            for (int i = 0; i < length; i += 3) {
                const int digits = std::min(3, length - i);
                int value = 0;
                for (int d = 0; d < digits; ++d)
                    value = value * 10 + (source[i + d] - '0');
                putBits(value, digits == 3 ? 10 : digits == 2 ? 7 : 4);
            }
            break;
        case QrSegmentation::Alphanumeric:
            // Each pair is 45 times the first value plus the second, e.g. "AC" gives 45 * 10 + 12
            // = 462.
            for (int i = 0; i + 1 < length; i += 2)
                putBits(45 * QrSegmentation::alphanumericValue(source[i]) +
                            QrSegmentation::alphanumericValue(source[i + 1]),
                        11);
            if (length % 2)
                putBits(QrSegmentation::alphanumericValue(source[length - 1]), 6);
            break;
        case QrSegmentation::Byte:
            for (int i = 0; i < length; ++i)
                putBits(source[i], 8);
            break;
        case QrSegmentation::Kanji:
            for (int i = 0; i < length; i += 2) {
                // Subtracts the base of the Shift JIS range, then packs the high byte times 0xC0
                // plus the low byte into 13 bits.
                const int code =
                    (source[i] << 8 | source[i + 1]) - (source[i] <= 0x9F ? 0x8140 : 0xC140);
                putBits((code >> 8) * 0xC0 + (code & 0xFF), 13);
            }
            break;
        }
        source += length;
    }
    const int capacityBits = 8 * capacity;
    // Up to four zero bits, shortened when the capacity is nearer; only the count moves.
    m_dataBits += std::min(4, capacityBits - m_dataBits); // terminator
    // Rounds up to a byte boundary, e.g. 83 bits to 88.
    m_dataBits = (m_dataBits + 7) & ~7;
    for (int i = m_dataBits / 8, pad = 0; i < capacity; ++i, pad ^= 1)
        m_data[i] = PadCodewords[pad];
}

// Splits the data into blocks, divides each by its generator polynomial and
// writes data and remainders straight to their interleaved positions.
void QrEncoder::addErrorCorrection()
{
    const BlockLayout layout = blockLayout(m_level, m_version);
    const int ec = layout.ecPerBlock;
    // Short blocks come first; long blocks hold one more data codeword.
    const int shortBlocks = layout.blocks - layout.longBlocks;
    const int dataTotal = dataCodewords(m_level, m_version);
    const uint8_t* generator = RsGenerators.logCoefficients[ec];
    const uint8_t* data = m_data;
    for (int block = 0; block < layout.blocks; ++block) {
        const int dataLength = layout.shortData + (block < shortBlocks ? 0 : 1);
        // Data codeword i of block b goes to i * blocks + b. With 4 blocks, two of 15 and two of
        // 16, the first 15 of each fill 0 to 59 and the 16th of blocks 2 and 3 go to 60 and 61.
        for (int i = 0; i < layout.shortData; ++i)
            m_codewords[i * layout.blocks + block] = data[i];
        if (dataLength > layout.shortData)
            m_codewords[layout.shortData * layout.blocks + block - shortBlocks] =
                data[layout.shortData];

        std::memcpy(m_work, data, static_cast<size_t>(dataLength));
        std::memset(m_work + dataLength, 0, static_cast<size_t>(ec));
        // Long division over GF(256): each leading coefficient times the generator is XORed into
        // the next ec bytes through summed logs; zero has no log and adds nothing.
        for (int i = 0; i < dataLength; ++i) {
            const uint8_t factor = m_work[i];
            if (factor == 0)
                continue;
            const int logFactor = Gf.log[factor];
            uint8_t* target = m_work + i + 1;
            for (int j = 0; j < ec; ++j)
                target[j] ^= Gf.exp[generator[j] + logFactor];
        }
        // The remainder left after the data is interleaved the same way behind all data codewords,
        // from 62 in the example above.
        for (int j = 0; j < ec; ++j)
            m_codewords[dataTotal + j * layout.blocks + block] = m_work[dataLength + j];
        data += dataLength;
    }
}

void QrEncoder::setFunctionModule(int x, int y, bool dark)
{
    m_modules[x][y] = static_cast<uint8_t>(Function | (dark ? Dark : 0));
}

// The finder pattern whose top-left corner is (left, top), with its light separator.
void QrEncoder::drawFinder(int left, int top)
{
    for (int dy = -1; dy <= 7; ++dy) {
        for (int dx = -1; dx <= 7; ++dx) {
            const int x = left + dx;
            const int y = top + dy;
            if (x < 0 || y < 0 || x >= m_symbolSize || y >= m_symbolSize)
                continue;
            // Distance from the centre (3, 3): rings 0 and 1 are the dark core, 2 is light, 3 the
            // dark border, 4 the light separator, clipped at the symbol edge.
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            setFunctionModule(x, y, ring != 2 && ring != 4);
        }
    }
}

void QrEncoder::drawAlignment(int centreX, int centreY)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            setFunctionModule(centreX + dx, centreY + dy,
                              std::max(std::abs(dx), std::abs(dy)) != 1);
    }
}

void QrEncoder::drawFunctionPatterns()
{
    const int size = m_symbolSize;
    for (int x = 0; x < size; ++x)
        std::memset(m_modules[x], 0, static_cast<size_t>(size));

    drawFinder(0, 0);
    drawFinder(size - 7, 0);
    drawFinder(0, size - 7);
    // Timing patterns between the finders, dark on even indices.
    for (int i = 8; i < size - 8; ++i) {
        setFunctionModule(i, 6, i % 2 == 0);
        setFunctionModule(6, i, i % 2 == 0);
    }

    const int centres = alignmentCentreCount(m_version);
    const uint8_t* centre = AlignmentCentres[m_version];
    for (int i = 0; i < centres; ++i) {
        for (int j = 0; j < centres; ++j) {
            // Skips the three corner centres that would overlap a finder.
            const bool nearFinder =
                (i == 0 && j == 0) || (i == 0 && j == centres - 1) || (i == centres - 1 && j == 0);
            if (!nearFinder)
                drawAlignment(centre[i], centre[j]);
        }
    }

    // Format areas stay light until the mask is known.
    for (int bit = 0; bit < 15; ++bit) {
        // Flagged now so placement leaves the format areas free.
        for (const bool second : {false, true}) {
            const ModulePosition p = formatPosition(size, bit, second);
            setFunctionModule(p.x, p.y, false);
        }
    }
    setFunctionModule(8, size - 8, true);

    if (m_version >= 7) {
        // Bit b sits at across b / 3, along size - 11 + b % 3: bit 4 lands at (1, size - 10) and
        // its mirror.
        const int word = versionWord(m_version);
        for (int bit = 0; bit < 18; ++bit) {
            const bool dark = (word >> bit) & 1;
            const int across = bit / 3;
            const int along = size - 11 + bit % 3;
            setFunctionModule(across, along, dark); // bottom left
            setFunctionModule(along, across, dark); // top right
        }
    }
}

// Codeword bits go up and down two-module columns from the bottom right corner,
// skipping function modules and the vertical timing pattern; remainder bits stay light.
void QrEncoder::placeCodewords()
{
    const int size = m_symbolSize;
    const int totalBits = 8 * TotalCodewords[m_version];
    int bit = 0;
    bool upward = true;
    // Column pairs (right, right - 1) moving left; at 6 the pair shifts to (5, 4), so the timing
    // column is never used. For size 21 they end (5, 4), (3, 2), (1, 0).
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        for (int step = 0; step < size; ++step) {
            const int y = upward ? size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (m_modules[x][y] & Function)
                    continue;
                // Only dark bits are written; light data and remainder modules keep 0.
                if (bit < totalBits && ((m_codewords[bit >> 3] >> (7 - (bit & 7))) & 1))
                    m_modules[x][y] = Dark;
                ++bit;
            }
        }
        upward = !upward;
    }
}

// Inverts the data modules under the mask, writes the format information and
// leaves 1 for dark and 0 for light in every module.
void QrEncoder::applyMask(int mask)
{
    const int size = m_symbolSize;
    const auto& patterns = QrMaskPatterns::ColumnPatterns.lines[mask];
    for (int x = 0; x < size; ++x) {
        // Patterns repeat every Period columns; bit y + Margin of the line says whether row y is
        // inverted.
        const uint64_t* inverted = patterns[x % QrMaskPatterns::Period];
        uint8_t* column = m_modules[x];
        for (int y = 0; y < size; ++y) {
            const int bit = y + QrMaskPatterns::Margin;
            const uint8_t module = column[y];
            const int dataModule = (module & Function) == 0;
            const int invert = static_cast<int>(inverted[bit / 64] >> (bit % 64) & 1);
            // Function modules keep their colour, and the Function flag is dropped, leaving 0 or
            // 1.
            column[y] = static_cast<uint8_t>((module & Dark) ^ (dataModule & invert));
        }
    }
    // Format bits go in after masking, over the light placeholders, each bit to both copies.
    const int word = formatWord(m_level, mask);
    for (int bit = 0; bit < 15; ++bit) {
        for (const bool second : {false, true}) {
            const ModulePosition p = formatPosition(size, bit, second);
            m_modules[p.x][p.y] = static_cast<uint8_t>((word >> bit) & 1);
        }
    }
}
