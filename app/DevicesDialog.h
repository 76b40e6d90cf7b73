#pragma once

#include "params/core/SettingsChanges.h"

#include <QDialog>
#include <QToolButton>
#include <QVector>
#include <functional>
#include <optional>

class PluggedDevicesModel;
struct MainConnection;
class PortEnumerator;
class QLabel;
class QPushButton;
class QTableView;

// The plugged devices, live: the user checks some, chooses a profile file,
// applies it to them all at once, watches each one's progress and outcome, and
// saves the report. The port of the main connection is shown busy.
class DevicesDialog : public QDialog
{
    Q_OBJECT

public:
    // How often the port list is read for devices plugged and pulled.
    static constexpr int PollMs = 1000;

    DevicesDialog(std::unique_ptr<PortEnumerator> ports, std::function<MainConnection()> mainConnection,
                  QWidget* parent = nullptr);
    ~DevicesDialog() override;

    PluggedDevicesModel& devices() { return *model; }

    // What the buttons do once the user has named the file.
    bool loadProfile(const QString& path);
    bool applyProfile();
    bool saveReport(const QString& path);

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void updateButtons();
    void say(const QString& text, bool problem = false);
    void chooseProfile();
    void chooseReport();

    PluggedDevicesModel* model;
    QTableView* table;
    QLabel* profileLabel;
    QLabel* statusLabel;
    QPushButton* profileButton;
    QPushButton* applyButton;
    QPushButton* reportButton;
    QPushButton* closeButton;

    // The profile chosen: its model, the settings to write and the ids left out.
    QString profilePath;
    std::optional<uint8_t> profileModel;
    SettingsValues wanted;
    QVector<uint16_t> ignored;
};

// The tool bar's " Devices" button: opens the devices dialog, with the port the
// main connection holds shown busy.
class DevicesButton : public QToolButton
{
    Q_OBJECT

public:
    // Looks like `sibling`, another button of the tool bar.
    DevicesButton(const QToolButton& sibling, std::function<MainConnection()> mainConnection, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::function<MainConnection()> mainConnection;
};
