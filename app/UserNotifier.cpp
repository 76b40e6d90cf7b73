#include "app/UserNotifier.h"

#include "app/SettingsReviewDialog.h"

void MessageBoxNotifier::ShowModal(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void MessageBoxNotifier::Show(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok);
    // Nobody keeps a reference to the box: let it go when the user closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

bool MessageBoxNotifier::AskYesNo(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool MessageBoxNotifier::ShowSettings(QWidget* parent, const SettingsTable& table)
{
    SettingsReviewDialog dialog(table, parent);
    return dialog.exec() == QDialog::Accepted;
}
