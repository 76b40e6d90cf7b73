#pragma once

#include "production/qr/QrMaskSelector.h"
#include "production/qr/QrSegmentation.h"
#include "production/qr/QrTables.h"

#include <cstdint>

// Encodes a byte string as a QR Code model 2 symbol (versions 1 to 40, levels
// L, M, Q and H). Fixed-size storage only, no allocation and no framework: the
// object is large, so keep it as a local or a member and never copy it.
class QrEncoder
{
public:
    enum Level
    {
        LevelL = 0,
        LevelM = 1,
        LevelQ = 2,
        LevelH = 3
    };
    static constexpr int MaxSize = QrTables::MaxSize;

    QrEncoder() = default;
    QrEncoder(const QrEncoder&) = delete;
    QrEncoder& operator=(const QrEncoder&) = delete;

    // level: 0 to 3 (L, M, Q, H). version: 1 to 40, or 0 for the smallest that
    // fits. autoExtent: a requested version too small for the data gives way to
    // the smallest that fits instead of failing. maskNumber: 0 to 7, or -1 for
    // the mask of lowest penalty. length below 1: `source` is zero-terminated.
    // On false (empty source, data beyond version 40, version too small without
    // autoExtent, arguments out of range) the matrix is not to be used.
    bool encode(int level, int version, bool autoExtent, int maskNumber, const char* source,
                int length);

    int level() const { return m_level; }
    int version() const { return m_version; }
    int maskNumber() const { return m_maskNumber; }
    int symbolSize() const { return m_symbolSize; }
    // True for a dark module; x is the column and y the row, both from 0.
    bool module(int x, int y) const { return m_modules[x][y] != 0; }
    // The penalty of `mask` when the last encoding chose its mask itself.
    int maskPenalty(int mask) const { return m_maskSelector.penalty(mask); }
    // The segments of the last successful encoding.
    const QrSegmentation& segments() const { return m_segments; }

private:
    static constexpr int MaxDataCodewords = QrTables::dataCodewords(LevelL, QrTables::MaxVersion);
    static constexpr int MaxCodewords = QrTables::TotalCodewords[QrTables::MaxVersion];

    bool chooseVersion(const uint8_t* source, int length, int requested, bool autoExtent);
    void writeDataStream(const uint8_t* source);
    void putBits(int value, int count);
    void addErrorCorrection();
    void drawFunctionPatterns();
    void setFunctionModule(int x, int y, bool dark);
    void drawFinder(int left, int top);
    void drawAlignment(int centreX, int centreY);
    void placeCodewords();
    void applyMask(int mask);

    int m_level = 0;
    int m_version = 0;
    int m_maskNumber = -1;
    int m_symbolSize = 0;
    // [x][y]; while building, QrMaskSelector's Dark and Function flags; at the end 1 or 0.
    uint8_t m_modules[MaxSize][MaxSize] = {};
    uint8_t m_data[MaxDataCodewords] = {};
    int m_dataBits = 0;
    QrSegmentation m_segments;
    uint8_t m_codewords[MaxCodewords] = {};
    uint8_t m_work[QrTables::largestBlock()] = {}; // Reed-Solomon division of one block
    QrMaskSelector m_maskSelector;
};
