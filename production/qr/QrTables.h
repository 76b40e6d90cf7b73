#pragma once

// Constant tables of QR Code model 2 (versions 1 to 40), evaluated at compile time.

#include <array>
#include <cstdint>

namespace QrTables {

constexpr int MaxVersion = 40;
constexpr int MaxSize = 4 * MaxVersion + 17;
constexpr int LevelCount = 4; // L, M, Q, H
constexpr int GroupCount = 3; // versions 1-9, 10-26, 27-40

// Codewords of the whole symbol (data plus error correction), by version.
constexpr uint16_t TotalCodewords[MaxVersion + 1] = {
    0,    26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,
    581,  655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828,
    1921, 2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};

// Error-correction codewords per block, by level and version.
constexpr uint8_t EcCodewordsPerBlock[LevelCount][MaxVersion + 1] = {
    {0,  7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0,  13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0,  17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}};

// Error-correction blocks, by level and version.
constexpr uint8_t BlockCount[LevelCount][MaxVersion + 1] = {
    {0, 1, 1, 1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0,  1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0,  1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81}};

constexpr int dataCodewords(int level, int version)
{
    return TotalCodewords[version] -
           EcCodewordsPerBlock[level][version] * BlockCount[level][version];
}

// The two block groups of one version and level: the first group's blocks hold
// `shortData` data codewords, the second group's one more.
struct BlockLayout
{
    int blocks;     // all blocks
    int longBlocks; // blocks of the second group
    int shortData;  // data codewords of a first-group block
    int ecPerBlock; // error-correction codewords of every block
};

constexpr BlockLayout blockLayout(int level, int version)
{
    const int blocks = BlockCount[level][version];
    const int data = dataCodewords(level, version);
    return {blocks, data % blocks, data / blocks, EcCodewordsPerBlock[level][version]};
}

constexpr int largestBlock()
{
    int largest = 0;
    for (int level = 0; level < LevelCount; ++level) {
        for (int version = 1; version <= MaxVersion; ++version) {
            const BlockLayout layout = blockLayout(level, version);
            const int block = layout.shortData + (layout.longBlocks ? 1 : 0) + layout.ecPerBlock;
            largest = block > largest ? block : largest;
        }
    }
    return largest;
}

// Centre coordinates of the alignment patterns, by version; version 1 has none.
constexpr int MaxAlignmentCentres = 7;
constexpr uint8_t AlignmentCentres[MaxVersion + 1][MaxAlignmentCentres] = {
    {},
    {},
    {6, 18},
    {6, 22},
    {6, 26},
    {6, 30},
    {6, 34},
    {6, 22, 38},
    {6, 24, 42},
    {6, 26, 46},
    {6, 28, 50},
    {6, 30, 54},
    {6, 32, 58},
    {6, 34, 62},
    {6, 26, 46, 66},
    {6, 26, 48, 70},
    {6, 26, 50, 74},
    {6, 30, 54, 78},
    {6, 30, 56, 82},
    {6, 30, 58, 86},
    {6, 34, 62, 90},
    {6, 28, 50, 72, 94},
    {6, 26, 50, 74, 98},
    {6, 30, 54, 78, 102},
    {6, 28, 54, 80, 106},
    {6, 32, 58, 84, 110},
    {6, 30, 58, 86, 114},
    {6, 34, 62, 90, 118},
    {6, 26, 50, 74, 98, 122},
    {6, 30, 54, 78, 102, 126},
    {6, 26, 52, 78, 104, 130},
    {6, 30, 56, 82, 108, 134},
    {6, 34, 60, 86, 112, 138},
    {6, 30, 58, 86, 114, 142},
    {6, 34, 62, 90, 118, 146},
    {6, 30, 54, 78, 102, 126, 150},
    {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158},
    {6, 32, 58, 84, 110, 136, 162},
    {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170}};

constexpr int alignmentCentreCount(int version)
{
    return version == 1 ? 0 : version / 7 + 2;
}

// Character count indicator widths by mode (numeric, alphanumeric, 8-bit, Kanji) and group.
constexpr uint8_t CountWidths[4][GroupCount] = {
    {10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};

constexpr int groupOfVersion(int version)
{
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}
constexpr int FirstVersionOfGroup[GroupCount] = {1, 10, 27};
constexpr int LastVersionOfGroup[GroupCount] = {9, 26, 40};

// GF(256) with the primitive polynomial x^8 + x^4 + x^3 + x^2 + 1. The exponent
// table is doubled so that a sum of two logarithms needs no reduction.
struct GaloisField
{
    uint8_t exp[512];
    uint8_t log[256];
};

constexpr GaloisField makeGaloisField()
{
    GaloisField field{};
    int value = 1;
    for (int i = 0; i < 255; ++i) {
        field.exp[i] = static_cast<uint8_t>(value);
        field.exp[i + 255] = static_cast<uint8_t>(value);
        field.log[value] = static_cast<uint8_t>(i);
        value <<= 1;
        if (value & 0x100)
            value ^= 0x11D;
    }
    field.exp[510] = field.exp[0];
    field.exp[511] = field.exp[1];
    return field;
}

constexpr GaloisField Gf = makeGaloisField();

// Reed-Solomon generator polynomials (x - a^0)(x - a^1)...(x - a^(n-1)) for every
// degree n up to 30, highest power first and stored as logarithms of the
// coefficients after the leading 1 (which every generator has).
constexpr int MaxEcPerBlock = 30;

struct Generators
{
    uint8_t logCoefficients[MaxEcPerBlock + 1][MaxEcPerBlock];
};

constexpr uint8_t gfMultiply(uint8_t a, uint8_t b)
{
    return (a == 0 || b == 0) ? 0 : Gf.exp[Gf.log[a] + Gf.log[b]];
}

constexpr Generators makeGenerators()
{
    Generators generators{};
    for (int degree = 1; degree <= MaxEcPerBlock; ++degree) {
        // Lowest power first while multiplying out.
        uint8_t poly[MaxEcPerBlock + 1] = {1};
        for (int root = 0; root < degree; ++root) {
            const uint8_t factor = Gf.exp[root];
            for (int j = root + 1; j > 0; --j)
                poly[j] = static_cast<uint8_t>(poly[j - 1] ^ gfMultiply(poly[j], factor));
            poly[0] = gfMultiply(poly[0], factor);
        }
        // Every coefficient of such a product is non-zero, so each has a logarithm.
        for (int j = 1; j <= degree; ++j)
            generators.logCoefficients[degree][j - 1] = Gf.log[poly[degree - j]];
    }
    return generators;
}

constexpr Generators RsGenerators = makeGenerators();

// BCH-coded format (15,5) and version (18,6) information.
constexpr int bchRemainder(int value, int generator, int generatorDegree)
{
    int remainder = value << generatorDegree;
    for (int bit = 30; bit >= generatorDegree; --bit) {
        if (remainder & (1 << bit))
            remainder ^= generator << (bit - generatorDegree);
    }
    return remainder;
}

// Level bits of the format information in the order L, M, Q, H.
constexpr int FormatLevelBits[LevelCount] = {1, 0, 3, 2};

struct FormatWordTable
{
    uint16_t words[LevelCount][8];
};

constexpr FormatWordTable makeFormatWords()
{
    FormatWordTable table{};
    for (int level = 0; level < LevelCount; ++level) {
        for (int mask = 0; mask < 8; ++mask) {
            const int data = (FormatLevelBits[level] << 3) | mask;
            table.words[level][mask] =
                static_cast<uint16_t>(((data << 10) | bchRemainder(data, 0x537, 10)) ^ 0x5412);
        }
    }
    return table;
}

inline constexpr FormatWordTable FormatWords = makeFormatWords();

constexpr int formatWord(int level, int mask)
{
    return FormatWords.words[level][mask];
}

constexpr int versionWord(int version)
{
    return (version << 12) | bchRemainder(version, 0x1F25, 12);
}

struct ModulePosition
{
    int x;
    int y;
};

// Where bit `bit` (0 = least significant) of the format word sits in each copy.
constexpr ModulePosition formatPosition(int size, int bit, bool secondCopy)
{
    if (secondCopy)
        return bit < 8 ? ModulePosition{size - 1 - bit, 8} : ModulePosition{8, size - 15 + bit};
    if (bit < 6)
        return {8, bit};
    if (bit < 8)
        return {8, bit + 1};
    return bit == 8 ? ModulePosition{7, 8} : ModulePosition{14 - bit, 8};
}

// The eight data mask patterns: true where a data module is inverted.
constexpr bool maskBit(int mask, int row, int column)
{
    switch (mask) {
    case 0:
        return (row + column) % 2 == 0;
    case 1:
        return row % 2 == 0;
    case 2:
        return column % 3 == 0;
    case 3:
        return (row + column) % 3 == 0;
    case 4:
        return (row / 2 + column / 3) % 2 == 0;
    case 5:
        return (row * column) % 2 + (row * column) % 3 == 0;
    case 6:
        return ((row * column) % 2 + (row * column) % 3) % 2 == 0;
    default:
        return ((row + column) % 2 + (row * column) % 3) % 2 == 0;
    }
}

} // namespace QrTables
