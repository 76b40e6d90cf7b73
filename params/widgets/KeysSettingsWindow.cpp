/*
 * Dialog for the LoRaWAN keys. ChangeFrontendSettings loads their texts from the device values
 * into five edits, each of which accepts 1 to 32 upper-case hexadecimal digits. SaveSettings hands
 * all five texts to LoRaWANKeys::Store, reports each field it refuses, and closes the dialog only
 * when none is refused. Errors go through a replaceable reporter, which defaults to a modal
 * critical message box.
 */
#include "params/widgets/KeysSettingsWindow.h"

#include "params/core/LoRaWANKeys.h"
#include "ui_KeysSettingsWindow.h"

#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace {

void showCriticalBox(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

KeysSettingsWindow::KeysSettingsWindow(DeviceValues& deviceValues, QWidget* parent,
                                       ErrorReporter reporter)
    : QDialog(parent), ui(std::make_unique<Ui::KeysSettingsWindow>()),
      reportError(reporter ? std::move(reporter) : showCriticalBox), values(deviceValues)
{
    ui->setupUi(this);
    // Only upper-case letters match, so lower-case hex digits cannot be typed; more than 32
    // characters are refused as well.
    const QRegularExpression hexDigits(QStringLiteral("[0-9ABCDEF]{1,32}"));
    for (QLineEdit* edit :
         {ui->AppEUIEdit, ui->AppKeyEdit, ui->AppSKeyEdit, ui->NwkSKeyEdit, ui->DevAddrEdit})
        edit->setValidator(new QRegularExpressionValidator(hexDigits, edit));

    connect(ui->ApplyKeys, &QAbstractButton::clicked, this, &KeysSettingsWindow::SaveSettings);
    connect(ui->CancelKeys, &QAbstractButton::clicked, this, &KeysSettingsWindow::Cancel);
    // The edits are filled once, from the values as they stand when the dialog is built.
    ChangeFrontendSettings();
}

KeysSettingsWindow::~KeysSettingsWindow() = default;

void KeysSettingsWindow::ChangeFrontendSettings()
{
    const LoRaWANKeys::Texts keys = LoRaWANKeys::Load(values);
    ui->AppEUIEdit->setText(keys.appEui);
    ui->AppKeyEdit->setText(keys.appKey);
    ui->AppSKeyEdit->setText(keys.appSKey);
    ui->NwkSKeyEdit->setText(keys.nwkSKey);
    ui->DevAddrEdit->setText(keys.devAddr);
}

// Valid fields are stored even when others are refused; the dialog stays open
// until every field is right or the user cancels.
void KeysSettingsWindow::SaveSettings()
{
    const LoRaWANKeys::Texts keys{ui->AppEUIEdit->text(), ui->AppKeyEdit->text(),
                                  ui->AppSKeyEdit->text(), ui->NwkSKeyEdit->text(),
                                  ui->DevAddrEdit->text()};
    const QList<LoRaWANKeys::Field> refused = LoRaWANKeys::Store(values, keys);
    // One report per refused field, so two bad fields give two boxes in a row.
    for (LoRaWANKeys::Field field : refused)
        reportError(this, tr("Error"), refusalText(field));
    // When anything was refused the dialog stays open, with the user's texts still in the edits.
    if (refused.isEmpty())
        accept();
}

QString KeysSettingsWindow::refusalText(LoRaWANKeys::Field field)
{
    switch (field) {
    case LoRaWANKeys::Field::AppEui:
        return tr("Error in AppEUI lenght");
    case LoRaWANKeys::Field::AppKey:
        return tr("Error in AppKey lenght");
    case LoRaWANKeys::Field::AppSKey:
        return tr("Error in AppSKey lenght");
    case LoRaWANKeys::Field::NwkSKey:
        return tr("Error in NwkSKey lenght");
    case LoRaWANKeys::Field::DevAddr:
        // DevAddr falls through to the text after the switch, which also serves any value outside
        // the enum.
        break;
    }
    return tr("Error in DevAddr");
}

void KeysSettingsWindow::Cancel()
{
    // Nothing is written here; fields already accepted by an earlier SaveSettings stay stored.
    reject();
}
