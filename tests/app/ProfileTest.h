#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

class GivenProfileFiles;
class RecordingNotifier;

// Settings profiles in the window: saved, loaded, refused, and exchanged with quelt-cli.
class ProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fileActionsInTheToolBar();
    void savedWithoutIdentity();
    void loadedIntoTheFormOnly();
    void supportBundleOfTheConnectedDevice();
    void loadShowsChanges_data();
    void loadShowsChanges();
    void identityIgnoredAndSaid();
    void refused_data();
    void refused();
    void cancelledDialogsDoNothing();
    void unwritableFile();
    void savedProfileWrittenByCli();

private:
    void chooseModel(int code);
    QString writeFile(const QByteArray& contents);

    std::shared_ptr<RecordingNotifier> notifier;
    std::shared_ptr<GivenProfileFiles> files;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTemporaryDir> directory;
};
