#pragma once

#include <cstdint>

// Splits a byte string into QR mode segments (numeric, alphanumeric, 8-bit, Kanji)
// and merges neighbours where one segment is cheaper than two. The costs depend
// on the character count widths, so the split is made for one version group.
class QrSegmentation
{
public:
    enum Mode : uint8_t
    {
        Numeric,
        Alphanumeric,
        Byte,
        Kanji
    };

    // The longest source that can fit any symbol: 7089 digits fill version 40-L.
    static constexpr int MaxSourceLength = 7089;

    // `length` must be 1 to MaxSourceLength; `group` is 0 (versions 1-9), 1 (10-26) or 2 (27-40).
    void analyse(const uint8_t* source, int length, int group);

    int count() const { return m_count; }
    Mode mode(int index) const { return m_modes[index]; }
    // Bytes of the source that segment `index` covers (two per Kanji character).
    int length(int index) const { return m_lengths[index]; }
    // Characters written in the count indicator of segment `index`.
    int characters(int index) const
    {
        return m_modes[index] == Kanji ? m_lengths[index] / 2 : m_lengths[index];
    }
    // Bits of the whole data stream before terminator and padding, or -1 when a
    // segment holds more characters than its count indicator can say.
    int streamBits() const;

    static int alphanumericValue(uint8_t byte);
    static int segmentBits(Mode mode, int bytes, int group);

private:
    void split(const uint8_t* source, int length);
    void mergeNumericIntoAlphanumeric();
    void mergeTowardBytes();
    int bits(int index) const { return segmentBits(m_modes[index], m_lengths[index], m_group); }
    bool isByte(int index) const { return index >= 0 && index < m_count && m_modes[index] == Byte; }

    int m_group = 0;
    int m_count = 0;
    Mode m_modes[MaxSourceLength] = {};
    uint16_t m_lengths[MaxSourceLength] = {};
};
