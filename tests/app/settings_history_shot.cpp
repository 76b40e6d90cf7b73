// Saves the device history list with three backups as PNG files in the folder
// given, in English and Russian:
//   settings-history-shot docs
#include "app/DeviceHistoryDialog.h"
#include "app/FieldCaptions.h"
#include "app/MainWindow.h"
#include "tests/app/ShotMain.h"
#include "tests/app/WindowBindings.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace {

bool saveHistoryShots(const QDir& out)
{
    const QTemporaryDir dir;
    const DeviceHistory history(dir.path());
    const QString devEui = QStringLiteral("5155454C54000001");
    const SettingsValues before = {{4, QByteArray("\x02")}, {9, QByteArray("\x01")}};
    const QDateTime start(QDate(2026, 12, 10), QTime(9, 30), Qt::UTC);
    const QVector<QVector<uint16_t>> writes = {{}, {4}, {4, 9, 12}};
    for (int write = 0; write < writes.size(); ++write) {
        if (!history.save(devEui, 1, before, writes.at(write), start.addSecs(write * 7500),
                          nullptr))
            return false;
    }
    MainWindow window;
    const SettingsPagesBindings pages = windowBindings(window);
    for (const char* language : {"en", "ru"}) {
        auto* languages = window.findChild<QComboBox*>(QStringLiteral("AppLanguage"));
        languages->setCurrentIndex(languages->findData(QLatin1String(language)));
        DeviceHistoryDialog dialog(devEui, history.entries(devEui),
                                   [&pages](uint16_t id) { return fieldCaption(pages, 1, id); });
        dialog.resize(860, 280);
        dialog.show();
        QApplication::processEvents();
        const QString name =
            QStringLiteral("settings-history-%1.png").arg(QLatin1String(language));
        if (!dialog.grab().save(out.filePath(name)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return runShots(argc, argv, saveHistoryShots);
}
