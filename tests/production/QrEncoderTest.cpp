#include "tests/production/QrEncoderTest.h"

#include "production/qr/QrEncoder.h"
#include "production/qr/QrTables.h"
#include "tests/production/ZbarReader.h"

#include <QTextCodec>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <qrencode.h>

namespace {

// One encoder for the whole test: it is too large to copy around.
QrEncoder encoder;

// Deterministic pseudo-random numbers, so every run checks the same texts.
class Random
{
public:
    explicit Random(quint32 seed) : m_state(seed) {}
    int below(int n)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<int>(m_state % static_cast<quint32>(n));
    }

private:
    quint32 m_state;
};

const char Digits[] = "0123456789";
const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"; // alphanumerics without digits
const char Lowercase[] = "abcdefghijklmnopqrstuvwxyz";

QByteArray fromSet(const char* set, int length, Random& random)
{
    const int size = static_cast<int>(qstrlen(set));
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text += set[random.below(size)];
    return text;
}

// Shift JIS Kanji characters (first byte 0x88 to 0x9F, second 0x40 to 0x7E).
QByteArray kanji(int characters, Random& random)
{
    QByteArray text;
    for (int i = 0; i < characters; ++i) {
        text += static_cast<char>(0x88 + random.below(0x18));
        text += static_cast<char>(0x40 + random.below(0x3F));
    }
    return text;
}

QByteArray text(char kind, int length, Random& random)
{
    switch (kind) {
    case 'N':
        return fromSet(Digits, length, random);
    case 'A':
        return fromSet(Letters, length, random);
    case 'K':
        return kanji(length, random);
    default:
        return fromSet(Lowercase, length, random);
    }
}

bool encode(const QByteArray& source, int level = QrEncoder::LevelM, int version = 0,
            bool autoExtent = true, int mask = -1)
{
    return encoder.encode(level, version, autoExtent, mask, source.constData(), source.size());
}

QString modes()
{
    QString result;
    for (int i = 0; i < encoder.segments().count(); ++i)
        result += QLatin1Char("NABK"[encoder.segments().mode(i)]);
    return result;
}

int byteCapacity(int level, int version)
{
    const int countBits = version <= 9 ? 8 : 16;
    return (8 * QrTables::dataCodewords(level, version) - 4 - countBits) / 8;
}

// The penalty rules evaluated module by module, as a check of the encoder's
// word-wide evaluation.
int referencePenalty()
{
    const int size = encoder.symbolSize();
    int penalty = 0;
    int dark = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int line = 0; line < size; ++line) {
            auto at = [&](int i) {
                if (i < 0 || i >= size)
                    return false; // beyond the edge counts as light
                return pass == 0 ? encoder.module(i, line) : encoder.module(line, i);
            };
            for (int start = 0; start < size;) {
                int end = start;
                while (end < size && at(end) == at(start))
                    ++end;
                if (end - start >= 5)
                    penalty += 3 + (end - start - 5);
                start = end;
            }
            for (int p = 0; p + 7 <= size; ++p) {
                const bool pattern = at(p) && !at(p + 1) && at(p + 2) && at(p + 3) && at(p + 4) &&
                                     !at(p + 5) && at(p + 6) && !at(p - 1) && !at(p + 7);
                const bool quietBefore = !at(p - 2) && !at(p - 3) && !at(p - 4);
                const bool quietAfter = !at(p + 8) && !at(p + 9) && !at(p + 10);
                if (pattern && (quietBefore || quietAfter))
                    penalty += 40;
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            dark += encoder.module(x, y);
            if (x + 1 < size && y + 1 < size && encoder.module(x, y) == encoder.module(x + 1, y) &&
                encoder.module(x, y) == encoder.module(x, y + 1) &&
                encoder.module(x, y) == encoder.module(x + 1, y + 1))
                penalty += 3;
        }
    }
    return penalty + 10 * (std::abs(50 - 100 * dark / (size * size)) / 5);
}

// One row for every version and level.
void addVersionAndLevelRows()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version");
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level)
            QTest::addRow("%d-%c", version, "LMQH"[level]) << level << version;
    }
}

QByteArray matrix()
{
    QByteArray modules;
    for (int y = 0; y < encoder.symbolSize(); ++y) {
        for (int x = 0; x < encoder.symbolSize(); ++x)
            modules += encoder.module(x, y) ? '1' : '0';
    }
    return modules;
}

} // namespace

// The longest 8-bit text of each version needs exactly that version; one byte more
// needs the next.
void QrEncoderTest::everyVersionAndLevel_data()
{
    addVersionAndLevelRows();
}

void QrEncoderTest::everyVersionAndLevel()
{
    QFETCH(int, level);
    QFETCH(int, version);
    Random random(static_cast<quint32>(version * 4 + level + 1));
    const QByteArray source = fromSet(Lowercase, byteCapacity(level, version), random);

    QVERIFY(encode(source, level));
    QCOMPARE(encoder.version(), version);
    QCOMPARE(encoder.symbolSize(), 4 * version + 17);
    QCOMPARE(ZbarReader::readSymbol(encoder), source);

    const bool longerFits = encode(source + 'x', level);
    QCOMPARE(longerFits, version < 40);
    if (longerFits)
        QCOMPARE(encoder.version(), version + 1);
}

// Capacities of version 40 by mode and level, as the standard lists them.
void QrEncoderTest::largestInputs_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<char>("kind");
    QTest::addColumn<int>("characters");
    const int capacities[4][4] = {{7089, 4296, 2953, 1817},
                                  {5596, 3391, 2331, 1435},
                                  {3993, 2420, 1663, 1024},
                                  {3057, 1852, 1273, 784}};
    for (int level = 0; level < 4; ++level) {
        for (int kind = 0; kind < 4; ++kind) {
            QTest::addRow("%c %c", "LMQH"[level], "NABK"[kind])
                << level << "NABK"[kind] << capacities[level][kind];
        }
    }
}

void QrEncoderTest::largestInputs()
{
    QFETCH(int, level);
    QFETCH(char, kind);
    QFETCH(int, characters);
    Random random(static_cast<quint32>(characters));
    const QByteArray source = text(kind, characters, random);

    QVERIFY(encode(source, level));
    QCOMPARE(encoder.version(), 40);
    QCOMPARE(modes(), QString(QLatin1Char(kind)));
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
    QVERIFY(!encode(source + text(kind, 1, random), level));
}

void QrEncoderTest::segments_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("modes");
    const QByteArray kanji = "\x8a\xbf\x8e\x9a\x93\xfa\x96\x7b"; // four Kanji characters
    const QByteArray digits20 = "01234567890123456789";
    QTest::newRow("digits") << QByteArray("0123456789") << "N";
    QTest::newRow("alphanumerics") << QByteArray("HELLO WORLD $%*+-./:") << "A";
    QTest::newRow("abc is one 8-bit segment") << QByteArray("abc") << "B";
    QTest::newRow("kanji") << kanji << "K";
    QTest::newRow("kanji range ends") << QByteArray("\x81\x40\x9f\xfc\xe0\x40\xeb\xbf") << "K";
    QTest::newRow("just outside the kanji ranges")
        << QByteArray("\x9f\xfd\xeb\xc0\xa0\x40\x80\x40") << "B";
    // Alone, a pair taken for Kanji would stay one Kanji segment.
    for (const char* pair :
         {"\x9f\xfd", "\xeb\xc0", "\xa0\x40", "\x80\x40", "\x81\x3f", "\xe0\x3f"})
        QTest::addRow("not kanji: %02X %02X", uchar(pair[0]), uchar(pair[1]))
            << QByteArray(pair) << "B";
    QTest::newRow("lead byte at the end") << QByteArray("abc\x81") << "B";
    QTest::newRow("a digit joins alphanumerics") << QByteArray("AB1CD") << "A";
    QTest::newRow("many digits stay apart") << "ABC" + digits20 + "DEF"
                                            << "ANA";
    // An equal cost keeps segments apart: 57 bits merged or not.
    QTest::newRow("digits apart at equal cost") << QByteArray("A1234567") << "AN";
    QTest::newRow("a letter joins 8-bit text") << QByteArray("abcDabc") << "B";
    QTest::newRow("few digits join 8-bit text") << QByteArray("abc12def") << "B";
    // 44 bits merged or not.
    QTest::newRow("digits apart of 8-bit text at equal cost") << QByteArray("a123") << "BN";
    QTest::newRow("many digits stay apart of 8-bit text") << "abc" + digits20 + "def"
                                                          << "BNB";
    QTest::newRow("digits beside letters and bytes") << QByteArray("a1B") << "B";
    QTest::newRow("two kanji join 8-bit text") << "a" + kanji.left(4) + "b"
                                               << "B";
    QTest::newRow("many kanji stay apart") << "a" + kanji + kanji + kanji + "b"
                                           << "BKB";
    QTest::newRow("all four") << "0123456789012" + QByteArray("HELLO WORLD") + kanji + kanji +
                                     "lower case text"
                              << "NAKB";
}

void QrEncoderTest::segments()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, modes);
    QVERIFY(encode(source));
    QCOMPARE(::modes(), modes);
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
}

void QrEncoderTest::mixedTexts_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("level");
    Random random(7);
    for (int row = 0; row < 40; ++row) {
        QByteArray source;
        const int runs = 1 + random.below(10);
        for (int run = 0; run < runs; ++run)
            source += text("NABK"[random.below(4)], 1 + random.below(row < 30 ? 12 : 150), random);
        QTest::addRow("mixture %d", row) << source << row % 4;
    }
}

void QrEncoderTest::mixedTexts()
{
    QFETCH(QByteArray, source);
    QFETCH(int, level);
    QVERIFY(encode(source, level));
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
}

void QrEncoderTest::arbitraryBytes()
{
    QByteArray source;
    for (int i = 0; i < 512; ++i)
        source += static_cast<char>(i * 37 % 256);
    QVERIFY(source.contains('\0'));
    QVERIFY(encode(source, QrEncoder::LevelL));
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
}

// Read as text, zbar recognises Kanji mode and converts the characters to UTF-8.
void QrEncoderTest::kanjiReadsAsShiftJisText()
{
    const QByteArray source = "\x8a\xbf\x8e\x9a\x93\xfa\x96\x7b"; // 漢字日本
    QVERIFY(encode(source));
    QCOMPARE(modes(), QStringLiteral("K"));
    const QTextCodec* shiftJis = QTextCodec::codecForName("Shift-JIS");
    QVERIFY(shiftJis);
    QCOMPARE(ZbarReader::readSymbol(encoder, 3, ZbarReader::Output::Text),
             shiftJis->toUnicode(source).toUtf8());
}

void QrEncoderTest::devEuiFitsVersion1_data()
{
    QTest::addColumn<QByteArray>("devEui");
    QTest::newRow("digits") << QByteArray("1234567890123456");
    QTest::newRow("hexadecimal") << QByteArray("70B3D5E75E00A1B2");
    QTest::newRow("letters") << QByteArray("ABCDEFABCDEFABCD");
    QTest::newRow("letter then digits") << QByteArray("A000000000000001");
    QTest::newRow("digits then letters") << QByteArray("0000000000FFFFFF");
    QTest::newRow("alternating") << QByteArray("A1B2C3D4E5F6G7H8");
    QTest::newRow("Z") << QByteArray("ZZZZZZZZZZZZZZZZ");
    Random random(16);
    for (int row = 0; row < 20; ++row)
        QTest::addRow("random %d", row)
            << fromSet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 16, random);
}

void QrEncoderTest::devEuiFitsVersion1()
{
    QFETCH(QByteArray, devEui);
    QVERIFY(encoder.encode(QrEncoder::LevelM, 0, true, -1, devEui.constData(), 0));
    QCOMPARE(encoder.version(), 1);
    QCOMPARE(encoder.symbolSize(), 21);
    int bits = 0;
    for (int i = 0; i < encoder.segments().count(); ++i)
        bits += QrSegmentation::segmentBits(encoder.segments().mode(i),
                                            encoder.segments().length(i), 0);
    QVERIFY2(bits <= 101, qPrintable(QString::number(bits)));
    QCOMPARE(ZbarReader::readSymbol(encoder), devEui);
}

void QrEncoderTest::requestedVersion_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("autoExtent");
    QTest::addColumn<int>("expected");       // 0: refused
    const QByteArray forty(40, 'q');         // needs version 3 at level M
    const QByteArray threeHundred(300, 'q'); // needs version 13
    QTest::newRow("larger than needed") << QByteArray("abc") << 5 << false << 5;
    QTest::newRow("larger, in the second group") << QByteArray("abc") << 12 << false << 12;
    QTest::newRow("larger, in the third group") << QByteArray("abc") << 27 << false << 27;
    QTest::newRow("exactly the needed one") << forty << 3 << false << 3;
    QTest::newRow("too small, extended") << forty << 1 << true << 3;
    QTest::newRow("too small, refused") << forty << 1 << false << 0;
    QTest::newRow("extended into the next group") << threeHundred << 9 << true << 13;
    QTest::newRow("refused below the next group") << threeHundred << 9 << false << 0;
}

void QrEncoderTest::requestedVersion()
{
    QFETCH(QByteArray, source);
    QFETCH(int, requested);
    QFETCH(bool, autoExtent);
    QFETCH(int, expected);
    QCOMPARE(encode(source, QrEncoder::LevelM, requested, autoExtent), expected != 0);
    if (expected == 0)
        return;
    QCOMPARE(encoder.version(), expected);
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
}

void QrEncoderTest::forcedMask_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("mask");
    for (int mask = 0; mask < 8; ++mask) {
        QTest::addRow("version 1, mask %d", mask) << QByteArray("70B3D5E75E00A1B2") << mask;
        QTest::addRow("version 8, mask %d", mask) << QByteArray(150, 'm') << mask;
    }
}

void QrEncoderTest::forcedMask()
{
    QFETCH(QByteArray, source);
    QFETCH(int, mask);
    QVERIFY(encode(source, QrEncoder::LevelM, 0, true, mask));
    QCOMPARE(encoder.maskNumber(), mask);
    QCOMPARE(ZbarReader::readSymbol(encoder), source);
}

void QrEncoderTest::automaticMaskHasLowestPenalty_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("level");
    Random random(3);
    const struct
    {
        int length;
        int level;
    } rows[] = {{1, 0},   {5, 1},   {16, 2},   {40, 3},   {100, 0},  {180, 1},
                {300, 2}, {600, 3}, {1000, 0}, {1400, 1}, {1600, 2}, {2900, 0}};
    for (int i = 0; i < 12; ++i) {
        QTest::addRow("%d bytes, level %c", rows[i].length, "LMQH"[rows[i].level])
            << fromSet(i % 2 ? Lowercase : Digits, rows[i].length, random) << rows[i].level;
    }
    QTest::newRow("uniform text, level H") << QByteArray(60, 'a') << int(QrEncoder::LevelH);
    QTest::newRow("uniform digits, level Q") << QByteArray(60, '0') << int(QrEncoder::LevelQ);
    // Two masks share the lowest penalty: the lower number must win.
    QTest::newRow("masks 4 and 5 tie") << QByteArray("bbbbb") << int(QrEncoder::LevelM);
    QTest::newRow("masks 0 and 7 tie") << QByteArray("abc") << int(QrEncoder::LevelQ);
    QTest::newRow("masks 2 and 5 tie") << QByteArray("HELLOHELLO") << int(QrEncoder::LevelH);
}

void QrEncoderTest::automaticMaskHasLowestPenalty()
{
    QFETCH(QByteArray, source);
    QFETCH(int, level);
    int penalties[8];
    QByteArray matrices[8];
    for (int mask = 0; mask < 8; ++mask) {
        QVERIFY(encode(source, level, 0, true, mask));
        penalties[mask] = referencePenalty();
        matrices[mask] = matrix();
    }
    QVERIFY(encode(source, level));
    const int best = static_cast<int>(std::min_element(penalties, penalties + 8) - penalties);
    QCOMPARE(encoder.maskNumber(), best);
    QCOMPARE(matrix(), matrices[best]);
    for (int mask = 0; mask < 8; ++mask)
        QCOMPARE(encoder.maskPenalty(mask), penalties[mask]);
}

// Both copies of the version information carry the version and a valid BCH code.
void QrEncoderTest::versionInformation_data()
{
    QTest::addColumn<int>("version");
    for (int version = 7; version <= 40; ++version)
        QTest::addRow("version %d", version) << version;
}

void QrEncoderTest::versionInformation()
{
    QFETCH(int, version);
    QVERIFY(encode("VERSION", QrEncoder::LevelQ, version, false));
    const int size = encoder.symbolSize();
    int bottomLeft = 0;
    int topRight = 0;
    for (int bit = 0; bit < 18; ++bit) {
        bottomLeft |= encoder.module(bit / 3, size - 11 + bit % 3) << bit;
        topRight |= encoder.module(size - 11 + bit % 3, bit / 3) << bit;
    }
    QCOMPARE(bottomLeft, topRight);
    QCOMPARE(bottomLeft >> 12, version);
    int remainder = bottomLeft;
    for (int bit = 17; bit >= 12; --bit) {
        if (remainder & (1 << bit))
            remainder ^= 0x1F25 << (bit - 12);
    }
    QCOMPARE(remainder, 0);
}

// zbar ignores what a decoder does not need (the timing patterns, the dark
// module, the second copy of the format information, the remainder bits), so a
// second encoder checks them: libqrencode's symbol of the same 8-bit text must
// be ours under one of the eight masks, module for module.
void QrEncoderTest::sameSymbolAsLibqrencode_data()
{
    addVersionAndLevelRows();
}

void QrEncoderTest::sameSymbolAsLibqrencode()
{
    QFETCH(int, level);
    QFETCH(int, version);
    Random random(static_cast<quint32>(version * 4 + level + 1000));
    const QByteArray source = fromSet(Lowercase, 1 + random.below(byteCapacity(level, 1)), random);
    const QRecLevel levels[4] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    QRcode* reference = QRcode_encodeString8bit(source.constData(), version, levels[level]);
    QVERIFY(reference);
    QByteArray theirs;
    for (int i = 0; i < reference->width * reference->width; ++i)
        theirs += (reference->data[i] & 1) ? '1' : '0';
    QRcode_free(reference);

    int matches = 0;
    for (int mask = 0; mask < 8; ++mask) {
        QVERIFY(encode(source, level, version, false, mask));
        matches += matrix() == theirs;
    }
    QCOMPARE(matches, 1);
}

void QrEncoderTest::refusedInput_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("mask");
    QTest::newRow("empty") << QByteArray() << 1 << 0 << -1;
    QTest::newRow("level below L") << QByteArray("a") << -1 << 0 << -1;
    QTest::newRow("level above H") << QByteArray("a") << 4 << 0 << -1;
    QTest::newRow("version 41") << QByteArray("a") << 1 << 41 << -1;
    QTest::newRow("mask 8") << QByteArray("a") << 1 << 0 << 8;
    QTest::newRow("mask -2") << QByteArray("a") << 1 << 0 << -2;
    QTest::newRow("beyond any symbol") << QByteArray(8000, '1') << 0 << 0 << -1;
}

void QrEncoderTest::refusedInput()
{
    QFETCH(QByteArray, source);
    QFETCH(int, level);
    QFETCH(int, version);
    QFETCH(int, mask);
    // A length of 0 takes the zero-terminated length, which is 0 for the empty text.
    QVERIFY(!encoder.encode(level, version, true, mask, source.constData(), 0));
    QVERIFY(!encoder.encode(level, version, true, mask, nullptr, 1));
}
