#include "production/widgets/ProductionWaitPanel.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

ProductionWaitPanel::ProductionWaitPanel(ProductionTestDialogue& dialogue,
                                         QList<QWidget*> startButtons, QWidget* pane)
    : QFrame(pane->parentWidget()), text(new QLabel(this)),
      cancelButton(new QPushButton(tr("Cancel the wait"), this)), starts(std::move(startButtons))
{
    setObjectName(QStringLiteral("ProductionWaitPanel"));
    text->setObjectName(QStringLiteral("ProductionWaitText"));
    text->setWordWrap(true);
    cancelButton->setObjectName(QStringLiteral("CancelKeysFileWait"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    row->addWidget(text, 1);
    row->addWidget(cancelButton);

    if (auto* layout = qobject_cast<QBoxLayout*>(pane->parentWidget()->layout())) {
        const int at = layout->indexOf(pane);
        auto* column = new QVBoxLayout;
        layout->insertLayout(at, column, layout->stretch(at));
        layout->removeWidget(pane);
        column->addWidget(this);
        column->addWidget(pane, 1);
    }
    hide();
    connect(cancelButton, &QPushButton::clicked, &dialogue, &ProductionTestDialogue::cancelWait);
    connect(&dialogue, &ProductionTestDialogue::busy, this, &ProductionWaitPanel::showState);
}

void ProductionWaitPanel::showState(ProductionTestDialogue::Busy state, const QString& holder)
{
    const bool waiting = state != ProductionTestDialogue::Busy::No;
    for (QWidget* start : starts)
        start->setEnabled(!waiting);
    cancelButton->setVisible(state == ProductionTestDialogue::Busy::WaitingForKeysFile);
    if (state == ProductionTestDialogue::Busy::WaitingForKeysFile)
        text->setText(tr("Waiting for the keys file: another station holds it (%1)").arg(holder));
    else if (state == ProductionTestDialogue::Busy::Printing)
        text->setText(tr("Printing the labels..."));
    // The label scan has a panel of its own.
    setVisible(waiting && state != ProductionTestDialogue::Busy::ScanningLabel);
}
