#include "production/labels/Code128.h"

#include <QPainter>

namespace {

constexpr int StartB = 104;
constexpr int StartC = 105;
constexpr int SwitchToC = 99;
constexpr int SwitchToB = 100;
constexpr int Stop = 106;

// Bar and space widths of every symbol value, bar first (ISO/IEC 15417).
const char* const widths[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

QChar fontChar(int value)
{
    return QChar(value < 95 ? value + 32 : value + 105);
}

bool digitPair(const QString& text, int at)
{
    return at + 1 < text.size() && text[at].isDigit() && text[at + 1].isDigit() &&
           text[at].unicode() < 128 && text[at + 1].unicode() < 128;
}

} // namespace

QString Code128Text(const QString& text)
{
    QVector<int> values;
    const bool startInC = digitPair(text, 0);
    values << (startInC ? StartC : StartB);
    bool inC = startInC;
    auto emitSetB = [&](QChar c) {
        if (inC) {
            values << SwitchToB;
            inC = false;
        }
        values << c.unicode() - 32;
    };
    int at = 0;
    for (; at + 1 < text.size(); at += 2) {
        if (digitPair(text, at)) {
            if (!inC) {
                values << SwitchToC;
                inC = true;
            }
            values << text.mid(at, 2).toInt();
        } else {
            emitSetB(text[at]);
            emitSetB(text[at + 1]);
        }
    }
    if (at < text.size())
        emitSetB(text[at]);

    int sum = values.first();
    for (int position = 1; position < values.size(); ++position)
        sum += position * values[position];
    values << sum % 103;

    QString result;
    for (int value : values)
        result += fontChar(value);
    return result + fontChar(Stop);
}

namespace Code128 {

QVector<int> symbolValues(const QString& fontText)
{
    QVector<int> values;
    for (QChar c : fontText)
        values << (c.unicode() < 127 ? c.unicode() - 32 : c.unicode() - 105);
    return values;
}

QString modulePattern(int value)
{
    if (value < 0 || value > Stop)
        return QString();
    QString pattern;
    bool dark = true;
    for (const char* width = widths[value]; *width; ++width, dark = !dark)
        pattern += QString(*width - '0', dark ? QLatin1Char('1') : QLatin1Char('0'));
    return pattern;
}

QString modules(const QVector<int>& values)
{
    QString all;
    for (int value : values)
        all += modulePattern(value);
    return all;
}

int drawBars(QPainter& painter, const QVector<int>& values, int canvasWidth, const QRect& band)
{
    const QString pattern = modules(values);
    const int moduleWidth = canvasWidth / (pattern.size() + 2 * QuietModules);
    if (moduleWidth < 1 || pattern.isEmpty())
        return 0;
    int x = (canvasWidth - pattern.size() * moduleWidth) / 2;
    for (QChar module : pattern) {
        if (module == QLatin1Char('1'))
            painter.fillRect(x, band.top(), moduleWidth, band.height(), Qt::black);
        x += moduleWidth;
    }
    return moduleWidth;
}

} // namespace Code128
