// Times QrEncoder against libqrencode on the same texts (level M, automatic
// version and mask) and counts, over a corpus of mixed texts, how often each
// one needs a smaller version than the other.

#include "production/qr/QrEncoder.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <qrencode.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Deterministic pseudo-random numbers, so every run measures the same texts.
struct Random
{
    // Must start nonzero: a xorshift state of zero stays zero forever, so the seed 12345 given in
    // main keeps the sequence running.
    uint32_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Takes the generator's output modulo n, giving 0 to n-1; n must be positive.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// Lower-case text with punctuation: 8-bit mode for both encoders.
std::string byteText(int length, Random& random)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz,;=!?_";
    std::string text;
    for (int i = 0; i < length; ++i)
        text += letters[random.below(sizeof letters - 1)];
    return text;
}

// Runs of digits, upper-case alphanumerics, lower-case bytes and Shift JIS Kanji.
std::string mixedText(Random& random)
{
    static const char alphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::string text;
    // Between 1 and 12 runs per text.
    const int runs = 1 + random.below(12);
    for (int r = 0; r < runs; ++r) {
        // One run in four may reach 120 characters, the rest at most 20, so most texts mix short
        // runs of several modes.
        const int length = 1 + random.below(random.below(4) == 0 ? 120 : 20);
        const int kind = random.below(4);
        for (int i = 0; i < length; ++i) {
            switch (kind) {
            case 0:
                text += static_cast<char>('0' + random.below(10));
                break;
            case 1:
                text += alphanumeric[random.below(45)];
                break;
            case 2:
                text += static_cast<char>('a' + random.below(26));
                break;
            default:
                // Each Kanji character is a byte pair: a first byte from 0x88 to 0x97 and a second
                // from 0x40 to 0x7E.
                text += static_cast<char>(0x88 + random.below(0x10));
                text += static_cast<char>(0x40 + random.below(0x3F));
            }
        }
    }
    return text;
}

int ourVersion(QrEncoder& encoder, const std::string& text)
{
    // A failed encoding reports version 0, which the corpus comparison below treats as no symbol.
    return encoder.encode(QrEncoder::LevelM, 0, true, -1, text.c_str(), 0) ? encoder.version() : 0;
}

int theirVersion(const std::string& text)
{
    // Version 0 lets libqrencode choose the smallest version, the Kanji hint lets it use Kanji
    // mode for the byte pairs, and the final 1 keeps case so upper-case runs stay alphanumeric.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_KANJI, 1);
    const int version = code ? code->version : 0;
    QRcode_free(code);
    return version;
}

template <typename Encode> double microsecondsPerSymbol(int rounds, Encode encode)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        encode();
    // Total time divided by rounds, so loop overhead is included in each symbol's figure.
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
}

} // namespace

int main()
{
    static QrEncoder encoder;
    Random random{12345};

    std::printf("Encoding time, level M, automatic version and mask (microseconds per symbol)\n");
    std::printf("%8s %8s %12s %12s %8s\n", "version", "bytes", "QrEncoder", "libqrencode", "ratio");
    double ourTotal = 0;
    double theirTotal = 0;
    const struct
    {
        int version;
        int bytes; // 8-bit capacity of the version at level M
        int rounds;
    } cases[] = {{1, 14, 20000}, {10, 213, 2000}, {25, 997, 400}, {40, 2331, 150}};
    for (const auto& c : cases) {
        const std::string text = byteText(c.bytes, random);
        // Each text fills exactly the level-M 8-bit capacity, so both encoders must reach the
        // listed version, or the timings would compare symbols of different sizes.
        if (ourVersion(encoder, text) != c.version || theirVersion(text) != c.version) {
            std::printf("version %d: the encoders disagree on the version\n", c.version);
            return 1;
        }
        double ours = 0;
        double theirs = 0;
        // Alternate the two in short turns so that both see the same machine load.
        for (int turn = 0; turn < 5; ++turn) {
            ours += microsecondsPerSymbol(c.rounds, [&] { ourVersion(encoder, text); });
            theirs += microsecondsPerSymbol(c.rounds, [&] { theirVersion(text); });
        }
        ours /= 5;
        theirs /= 5;
        ourTotal += ours;
        theirTotal += theirs;
        std::printf("%8d %8d %12.2f %12.2f %8.3f\n", c.version, c.bytes, ours, theirs,
                    ours / theirs);
    }
    // The totals are sums of per-case averages, so the overall ratio is weighted toward version
    // 40, the slowest case.
    std::printf("%8s %8s %12.2f %12.2f %8.3f\n", "all", "", ourTotal, theirTotal,
                ourTotal / theirTotal);

    const int corpusSize = 4000;
    int oursSmaller = 0;
    int theirsSmaller = 0;
    int same = 0;
    for (int i = 0; i < corpusSize; ++i) {
        const std::string text = mixedText(random);
        const int ours = ourVersion(encoder, text);
        const int theirs = theirVersion(text);
        // Two failed encodings (0 and 0) count as the same.
        if (ours == theirs)
            ++same;
        else if (ours != 0 && (theirs == 0 || ours < theirs))
            ++oursSmaller;
        else
            ++theirsSmaller;
    }
    std::printf("\nVersions over %d mixed texts at level M: same %d, QrEncoder smaller %d, "
                "libqrencode smaller %d\n",
                corpusSize, same, oursSmaller, theirsSmaller);
    return 0;
}
