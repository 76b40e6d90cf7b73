#include "link/widgets/FirmwareUpdWindow.h"

#include "link/widgets/FirmwareProgressStep.h"
#include "ui_FirmwareUpdWindow.h"

#include <QEvent>
#include <QLayout>

namespace {

constexpr int InitialHeight = 71;

} // namespace

FirmwareUpdWindow::FirmwareUpdWindow(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FirmwareUpdWindow>())
{
    ui->setupUi(this);
    // A dialog with a title but nothing to close it by: the OK button ends it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    setFixedSize(size());
    // The longest outcome texts do not fit the width: they wrap, and the window
    // grows in height rather than cut the reason off.
    ui->TextInfo->setWordWrap(true);
    connect(ui->OkButton, &QAbstractButton::clicked, this, &QWidget::hide);
}

FirmwareUpdWindow::~FirmwareUpdWindow() = default;

void FirmwareUpdWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

void FirmwareUpdWindow::SetText(QString text)
{
    ui->TextInfo->setText(text);
    setFixedHeight(qMax(InitialHeight, layout()->totalHeightForWidth(width())));
}

void FirmwareUpdWindow::SetPercentage(int percentage)
{
    show();
    const FirmwareProgressStep step = FirmwareProgressStep::of(percentage);
    if (step.barValue)
        ui->progressBar->setValue(*step.barValue);
    ui->OkButton->setEnabled(step.okEnabled);
}
