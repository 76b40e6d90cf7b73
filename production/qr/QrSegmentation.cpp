/*
 * Splits a byte string into runs of the cheapest mode each byte allows, then merges runs in two
 * passes wherever one segment costs fewer bits than several. split groups consecutive bytes of one
 * mode, with Kanji pairs taking two bytes; mergeNumericIntoAlphanumeric folds digit runs into
 * alphanumeric neighbours, and mergeTowardBytes folds pairs into 8-bit segments, both compacting
 * the arrays in place. All costs use the count widths of the group set in analyse.
 */
#include "production/qr/QrSegmentation.h"

#include "production/qr/QrTables.h"

namespace {

constexpr int ModeIndicatorBits = 4;

// Accepts lead bytes 0x81 to 0x9F and 0xE0 to 0xEB with a trail byte of at least 0x40, capped at
// 0xFC and 0xBF on the last lead of each range.
constexpr bool isKanjiPair(uint8_t first, uint8_t second)
{
    if (second < 0x40)
        return false;
    if (first >= 0x81 && first <= 0x9F)
        return first < 0x9F || second <= 0xFC;
    if (first >= 0xE0 && first <= 0xEB)
        return first < 0xEB || second <= 0xBF;
    return false;
}

} // namespace

// Value in the 45-character set, or -1 outside it, which split uses to classify bytes.
int QrSegmentation::alphanumericValue(uint8_t byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'Z')
        return byte - 'A' + 10;
    switch (byte) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    case ':':
        return 44;
    default:
        return -1;
    }
}

int QrSegmentation::segmentBits(Mode mode, int bytes, int group)
{
    int data = 0;
    switch (mode) {
    case Numeric:
        // Example: 7 digits take 10 * 2 + 4 = 24 data bits, before the indicator and count.
        data = 10 * (bytes / 3) + (bytes % 3 == 0 ? 0 : bytes % 3 == 1 ? 4 : 7);
        break;
    case Alphanumeric:
        data = 11 * (bytes / 2) + 6 * (bytes % 2);
        break;
    case Byte:
        data = 8 * bytes;
        break;
    case Kanji:
        // bytes counts source bytes, so each two-byte Kanji character makes 13 bits.
        data = 13 * (bytes / 2);
        break;
    }
    return ModeIndicatorBits + QrTables::CountWidths[mode][group] + data;
}

void QrSegmentation::analyse(const uint8_t* source, int length, int group)
{
    m_group = group;
    split(source, length);
    mergeNumericIntoAlphanumeric();
    mergeTowardBytes();
}

int QrSegmentation::streamBits() const
{
    int total = 0;
    for (int i = 0; i < m_count; ++i) {
        if (characters(i) >= (1 << QrTables::CountWidths[m_modes[i]][m_group]))
            return -1;
        total += bits(i);
    }
    return total;
}

void QrSegmentation::split(const uint8_t* source, int length)
{
    m_count = 0;
    for (int i = 0; i < length;) {
        Mode mode = Byte;
        int width = 1;
        // Kanji is tested first and needs a following byte; a byte no other mode takes stays Byte.
        if (i + 1 < length && isKanjiPair(source[i], source[i + 1])) {
            mode = Kanji;
            width = 2;
        } else if (source[i] >= '0' && source[i] <= '9') {
            mode = Numeric;
        } else if (alphanumericValue(source[i]) >= 0) {
            mode = Alphanumeric;
        }
        // A byte of the same mode lengthens the last segment, so no two neighbours share a mode.
        if (m_count > 0 && m_modes[m_count - 1] == mode) {
            m_lengths[m_count - 1] = static_cast<uint16_t>(m_lengths[m_count - 1] + width);
        } else {
            m_modes[m_count] = mode;
            m_lengths[m_count] = static_cast<uint16_t>(width);
            ++m_count;
        }
        i += width;
    }
}

// A run of digits beside alphanumeric text joins it when that saves bits, unless
// the neighbouring 8-bit text would take all of it in even more cheaply: the
// next pass settles that case. Segments are compacted in place as they merge.
void QrSegmentation::mergeNumericIntoAlphanumeric()
{
    const int byteHeader = ModeIndicatorBits + QrTables::CountWidths[Byte][m_group];
    int out = 0;
    for (int i = 0; i < m_count;) {
        const bool left = out > 0 && m_modes[out - 1] == Alphanumeric;
        const bool right = i + 1 < m_count && m_modes[i + 1] == Alphanumeric;
        if (m_modes[i] == Numeric && (left || right)) {
            // The left neighbour is already output, possibly merged, while the right one is unread
            // input.
            const int first = left ? out - 1 : -1; // output index of the left neighbour
            const int leftLength = left ? m_lengths[first] : 0;
            const int rightLength = right ? m_lengths[i + 1] : 0;
            const int merged = leftLength + m_lengths[i] + rightLength;
            const int separate = (left ? bits(first) : 0) + bits(i) + (right ? bits(i + 1) : 0);
            const int asAlphanumeric = segmentBits(Alphanumeric, merged, m_group);
            // Joining one 8-bit neighbour saves a header, joining two saves one more; intoBytes
            // counts that.
            const int byteNeighbours =
                isByte(left ? out - 2 : out - 1) + isByte(right ? i + 2 : i + 1);
            const int intoBytes = 8 * merged + byteHeader * (1 - byteNeighbours);
            // When bytes would be cheaper still, the digits are left for mergeTowardBytes.
            if (asAlphanumeric < separate && !(byteNeighbours > 0 && intoBytes < asAlphanumeric)) {
                const int target = left ? first : out++;
                m_modes[target] = Alphanumeric;
                m_lengths[target] = static_cast<uint16_t>(merged);
                i += right ? 2 : 1;
                continue;
            }
        }
        m_modes[out] = m_modes[i];
        m_lengths[out] = m_lengths[i];
        ++out;
        ++i;
    }
    m_count = out;
}

// Walks neighbouring pairs from the front; a pair that costs strictly less as one
// 8-bit segment (joined with the 8-bit segments around it) becomes one, and the
// walk goes on from the merged segment.
void QrSegmentation::mergeTowardBytes()
{
    if (m_count < 2)
        return;
    const int byteHeader = ModeIndicatorBits + QrTables::CountWidths[Byte][m_group];
    int out = 1; // m_modes[out - 1] is the first segment of the current pair
    for (int i = 1; i < m_count; ++i) {
        const int current = out - 1;
        const bool before = isByte(current - 1);
        const bool after = isByte(i + 1);
        const int pairBytes = m_lengths[current] + m_lengths[i];
        // Header count: 1 for a lone pair, 0 with one 8-bit neighbour, -1 with two, as three
        // segments become one.
        const int merged = byteHeader * (1 - int(before) - int(after)) + 8 * pairBytes;
        if (merged < bits(current) + bits(i)) {
            // With an 8-bit segment before, the pair joins it; one after is consumed by advancing
            // i.
            const int target = before ? current - 1 : current;
            int total = pairBytes + (before ? m_lengths[target] : 0);
            if (after)
                total += m_lengths[++i];
            m_modes[target] = Byte;
            m_lengths[target] = static_cast<uint16_t>(total);
            // The merged segment starts the next pair, so merges can cascade along the line.
            out = target + 1;
        } else {
            m_modes[out] = m_modes[i];
            m_lengths[out] = m_lengths[i];
            ++out;
        }
    }
    m_count = out;
}
