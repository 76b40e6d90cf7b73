// Composes one 600 dpi label of each layout many times and prints the first
// (artwork decoded from the resources), mean and slowest time per label. The goal is under 50 ms a
// label; nothing here fails on the figures.

#include "production/labels/LabelComposer.h"

#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Dpi = 600;
constexpr int Rounds = 40;
const QString devEui = QStringLiteral("70B3D5E75E001234");
const QString keyText = QStringLiteral("DevEUI=70B3D5E75E001234\nAppEUI=A1A2A3A4A5A6A7A8\n"
                                       "AppKey=00112233445566778899AABBCCDDEEFF\n");

struct Case
{
    const char* name;
    std::function<QImage()> compose;
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Case cases[] = {
        {"square (PK-20)", [] { return LabelComposer::frontLabel(devEui, devEui, Dpi, 1); }},
        {"gateway (MR-62)", [] { return LabelComposer::frontLabel(devEui, devEui, Dpi, 14); }},
        {"wide (MR-61)", [] { return LabelComposer::frontLabel(devEui, devEui, Dpi, 6); }},
        {"sensor (DW10)", [] { return LabelComposer::frontLabel(devEui, devEui, Dpi, 8); }},
        {"barcode (PK-20.RX)", [] { return LabelComposer::frontLabel(devEui, devEui, Dpi, 5); }},
        {"device information", [] { return LabelComposer::devInfoLabel(keyText, Dpi, 1, "fw"); }},
        {"keys", [] { return LabelComposer::keysLabel(keyText, Dpi, "fw"); }},
    };

    QTextStream out(stdout);
    out << "layout               size (dots)  first ms   mean ms   slowest ms\n";
    for (const Case& item : cases) {
        const Clock::time_point firstStart = Clock::now();
        const QSize size = item.compose().size(); // loads fonts and artwork once
        const double first =
            std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();
        double total = 0;
        double slowest = 0;
        for (int round = 0; round < Rounds; ++round) {
            const Clock::time_point start = Clock::now();
            const QImage label = item.compose();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            total += ms;
            slowest = std::max(slowest, ms);
        }
        out << QStringLiteral("%1 %2 x %3%4 %5 %6\n")
                   .arg(QString::fromLatin1(item.name), -20)
                   .arg(size.width(), 5)
                   .arg(size.height(), -4)
                   .arg(first, 9, 'f', 2)
                   .arg(total / Rounds, 9, 'f', 2)
                   .arg(slowest, 11, 'f', 2);
    }
    out << "goal: under 50 ms a label\n";
    return 0;
}
