#include "production/widgets/PrinterChooser.h"

#include <QPrintDialog>
#include <QPrinter>

bool PrintDialogChooser::choose(QWidget* parent, QString* printerName)
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *printerName = printer.printerName();
    return true;
}
