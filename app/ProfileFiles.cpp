#include "app/ProfileFiles.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace {

QString filter()
{
    return QCoreApplication::translate("ProfileFiles", "Settings files (*.json);;All files (*)");
}

} // namespace

QString DialogProfileFiles::SaveFileName(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ProfileFiles", "Save settings to file"), suggested,
        filter());
}

QString DialogProfileFiles::OpenFileName(QWidget* parent)
{
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("ProfileFiles", "Load settings from file"), QString(),
        filter());
}

QString DialogProfileFiles::BundleFileName(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ProfileFiles", "Save support bundle"), suggested,
        QCoreApplication::translate("ProfileFiles", "Support bundles (*.zip);;All files (*)"));
}
