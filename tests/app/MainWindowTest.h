/*
 * Declares the QtTest fixture that drives a MainWindow through its widgets. QtTest runs each
 * private slot as a test, feeding the rows of every name_data slot to the slot of the same name.
 * It calls init before each test and cleanup after it, and the private helpers set up the window's
 * state inside a test.
 */
#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <memory>

class RecordingNotifier;

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void look();
    void appMode_data();
    void appMode();
    void modelPages_data();
    void modelPages();
    void pageAreaKeepsItsPlace_data();
    void pageAreaKeepsItsPlace();
    void tabVisitsShellThenPages_data();
    void tabVisitsShellThenPages();
    void portChooser_data();
    void portChooser();
    void languageSwitch();
    void messages_data();
    void messages();
    void printfReceived_data();
    void printfReceived();

    void stateTexts_data();
    void stateTexts();
    void signalPicture_data();
    void signalPicture();
    void brokenTemperatureSensor();
    void firmwareChangeRebuildsListsOnce();
    void selfTestPrintsOnce();

    void connection_data();
    void connection();
    void portChosenForAnotherModel();
    void disconnect();
    void lostDevice();

private:
    void switchToEnglish();
    void chooseModel(int code);
    void writeState(const QByteArray& values);

    /* Shared, so the same notifier can be handed to the window under test while the test keeps
       reading it. */
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<MainWindow> window;
};
