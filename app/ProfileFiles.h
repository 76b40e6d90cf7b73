#pragma once

#include <QString>

class QWidget;

// Where the window's settings profiles are saved and loaded from, and where
// support bundles are saved. The default
// asks the user with file dialogs; tests give the paths.
class ProfileFiles
{
public:
    virtual ~ProfileFiles() = default;

    // An empty name means the user cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& suggested) = 0;
    virtual QString OpenFileName(QWidget* parent) = 0;
    // Where a support bundle goes.
    virtual QString BundleFileName(QWidget* parent, const QString& suggested) = 0;
};

class DialogProfileFiles : public ProfileFiles
{
public:
    QString SaveFileName(QWidget* parent, const QString& suggested) override;
    QString OpenFileName(QWidget* parent) override;
    QString BundleFileName(QWidget* parent, const QString& suggested) override;
};
