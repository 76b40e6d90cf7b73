#pragma once

#include "app/MainWindow.h"

#include <QObject>
#include <memory>

// The settings fields each page of the window binds: sound (on their page, once
// each, every setting of every model covered), the boxes whose lists the window
// fills, and the edits the window stores.
class PageBindingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bindingsSound();
    void faultsFound_data();
    void faultsFound();
    void listBoxesBound();
    void editsStored_data();
    void editsStored();

private:
    std::unique_ptr<MainWindow> window;
};
