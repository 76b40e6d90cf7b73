#include "production/widgets/LabelScanPanel.h"

#include "production/line/LabelScanWait.h"
#include "production/line/ProductionTestDialogue.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const Red = "background: #c62828; color: white; font-weight: bold; padding: 6px;";
const char* const Green = "background: #2e7d32; color: white; font-weight: bold; padding: 6px;";

// The box layout that holds `widget`, however deep in its parent's layouts.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (layout == nullptr)
        return nullptr;
    if (auto* box = qobject_cast<QBoxLayout*>(layout); box && box->indexOf(widget) >= 0)
        return box;
    for (int index = 0; index < layout->count(); ++index) {
        if (QBoxLayout* found = layoutHolding(layout->itemAt(index)->layout(), widget))
            return found;
    }
    return nullptr;
}

} // namespace

LabelScanPanel::LabelScanPanel(ProductionTestDialogue& dialogue, LabelScanWait& wait, QWidget* pane)
    : QFrame(pane->parentWidget()), scanWait(wait), prompt(new QLabel(this)),
      field(new QLineEdit(this)), mismatch(new QLabel(this)), reprint(new QPushButton(this))
{
    setObjectName(QStringLiteral("LabelScanPanel"));
    prompt->setObjectName(QStringLiteral("LabelScanPrompt"));
    field->setObjectName(QStringLiteral("LabelScanField"));
    mismatch->setObjectName(QStringLiteral("LabelScanMismatch"));
    reprint->setObjectName(QStringLiteral("ReprintLabels"));
    prompt->setWordWrap(true);
    mismatch->setWordWrap(true);
    mismatch->setStyleSheet(QLatin1String(Red));
    retranslate();
    setFrameShape(QFrame::StyledPanel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(prompt);
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(reprint);
    column->addLayout(row);
    column->addWidget(mismatch);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    if (QBoxLayout* layout = layoutHolding(pane->parentWidget()->layout(), pane))
        layout->insertWidget(layout->indexOf(pane), this);
    hide();

    connect(field, &QLineEdit::returnPressed, this, &LabelScanPanel::submit);
    connect(reprint, &QPushButton::clicked, &dialogue, &ProductionTestDialogue::reprintLabels);
    connect(&dialogue, &ProductionTestDialogue::busy, this,
            [this](ProductionTestDialogue::Busy state, const QString& devEui) {
                if (state == ProductionTestDialogue::Busy::ScanningLabel)
                    awaitScan(devEui);
            });
    connect(&dialogue, &ProductionTestDialogue::paneCleared, this, &QWidget::hide);
    connect(&dialogue, &ProductionTestDialogue::labelMismatch, this, &LabelScanPanel::showMismatch);
    connect(&wait, &LabelScanWait::finished, this, [this](LabelScanWait::Check check) {
        showOutcome(check == LabelScanWait::Check::Matched);
    });
}

// The window's language can change while the production page is shown.
void LabelScanPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void LabelScanPanel::retranslate()
{
    reprint->setText(tr("&Reprint labels"));
    field->setPlaceholderText(tr("A keyboard scanner types here"));
}

void LabelScanPanel::awaitScan(const QString& devEui)
{
    awaited = devEui;
    prompt->setStyleSheet(QString());
    prompt->setText(tr("Scan the label of DevEUI %1").arg(devEui));
    mismatch->hide();
    reprint->hide();
    field->clear();
    field->show();
    show();
    field->setFocus();
}

void LabelScanPanel::showMismatch(const QString& scannedDevEui, const QString& devEui)
{
    mismatch->setText(tr("This label belongs to %1\tThis device is %2\nThe label is void: "
                         "take it off, reprint and scan again.")
                          .arg(scannedDevEui, devEui));
    mismatch->show();
    reprint->show();
    field->setFocus();
}

void LabelScanPanel::showOutcome(bool matched)
{
    field->hide();
    reprint->hide();
    mismatch->hide();
    prompt->setStyleSheet(QLatin1String(matched ? Green : Red));
    prompt->setText(
        matched
            ? tr("Label matched: DevEUI %1").arg(awaited)
            : tr("Labels not verified: no scan of the label of DevEUI %1 matched").arg(awaited));
}

void LabelScanPanel::submit()
{
    const QString text = field->text();
    field->clear();
    if (!text.trimmed().isEmpty())
        scanWait.scanned(text);
}
