// Saves a picture of every page of the configurator's window: the device info and
// LoRaWAN pages and every model's page in both modes and both languages, and the
// production face. Comparing two sets (scripts/page-shots) shows what a change to
// the forms moved.
//
//   page_shots DIR

#include "app/ApplicationLook.h"
#include "app/MainWindow.h"
#include "params/core/ModelTable.h"
#include "tests/support/SilentNotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <cstdio>

namespace {

// The page column's buttons, indexed by page.
const char* const PageButtons[SettingsPageCount] = {"DeviceInfoBtn",    "LoRaWANSettingsBtn",
                                                    "PK20Btn",          "PK24Btn",
                                                    "PK28Btn",          "MR61Btn",
                                                    "TK50Btn",          "DW10Btn",
                                                    "TK60Btn",          "PK40Btn",
                                                    "AC10Btn",          "IR10Btn",
                                                    "MR62Btn",          "GZE1Btn",
                                                    "GX4Btn",           "HB5_Btn",
                                                    "SM10_Btn",         "LX9_Btn",
                                                    "TK70_Btn",         "HT10_Btn",
                                                    "DLX1_Button",      "ProdTestsBtn",
                                                    "MultisensorButton"};

template <typename T> T* widget(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no widget %s\n", name);
        std::exit(1);
    }
    return found;
}

void showWindow(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not shown\n");
        std::exit(1);
    }
}

void save(QWidget& window, const QDir& dir, const QString& name)
{
    QApplication::processEvents();
    if (!window.grab().save(dir.filePath(name + QStringLiteral(".png")))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
        std::exit(1);
    }
}

// The files keep the language's English name; the chooser names it in itself.
void chooseLanguage(QWidget& window, const char* language)
{
    auto* languages = widget<QComboBox>(window, "AppLanguage");
    languages->setCurrentIndex(
        languages->findData(qstrcmp(language, "Russian") == 0 ? "ru" : "en"));
}

void showPage(QWidget& window, int page)
{
    widget<QAbstractButton>(window, PageButtons[page])->click();
}

void shootConfiguration(const QDir& dir)
{
    MainWindow window(std::make_shared<SilentNotifier>());
    showWindow(window);
    auto* models = widget<QComboBox>(window, "DeviceModel");
    for (const char* language : {"Russian", "English"}) {
        chooseLanguage(window, language);
        for (int mode = 0; mode < 2; ++mode) {
            widget<QComboBox>(window, "AppMode")->setCurrentIndex(mode);
            const QString prefix = QStringLiteral("%1-mode%2-").arg(language).arg(mode);
            for (int model = 0; model < models->count(); ++model) {
                models->setCurrentIndex(model);
                const int code = models->currentData().toInt();
                if (model == 0) {
                    for (int page : {int(SettingsPage::DeviceInfo), int(SettingsPage::LoRaWAN)}) {
                        showPage(window, page);
                        save(window, dir, prefix + QStringLiteral("page%1").arg(page));
                    }
                }
                // A model without a page of its own stays on the device info page.
                const SettingsPage page = modelRow(uint8_t(code)).page;
                showPage(window, int(page == SettingsPage::None ? SettingsPage::DeviceInfo : page));
                save(window, dir,
                     prefix + QStringLiteral("model%1").arg(code, 2, 10, QLatin1Char('0')));
            }
        }
    }
}

void shootProduction(const QDir& dir)
{
    for (const char* language : {"Russian", "English"}) {
        MainWindow window(std::make_shared<SilentNotifier>());
        window.EnterProductionFace();
        showWindow(window);
        chooseLanguage(window, language);
        save(window, dir, QStringLiteral("%1-production").arg(QLatin1String(language)));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    useRasterDrawing();
    QApplication app(argc, argv);
    applyApplicationLook(app);
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_shots DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    shootConfiguration(dir);
    shootProduction(dir);
    return 0;
}
