#pragma once

#include <QObject>
#include <memory>

class MainWindow;
class RecordingNotifier;

// " Update firmware" in the main window: the question, the file and the whole
// update against the simulator's bootloader; a device found waiting there
// brought back.
class MainWindowFirmwareTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void updateWithDevice_data();
    void updateWithDevice();
    void withoutDevice_data();
    void withoutDevice();
    void fileThatCannotBeSent_data();
    void fileThatCannotBeSent();
    void recoverFromBootloader_data();
    void recoverFromBootloader();

private:
    void connectTo(const QString& port, int model);

    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
    int chooserCalls = 0;
    QString chosenPath;
};
