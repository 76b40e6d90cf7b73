#pragma once

#include "production/line/ProductionTestDialogue.h"

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

// Tells the operator what a production run waits for (another station's hold
// on the keys file, with its name, or the print queue) and lets the wait for
// the keys file be cancelled. The start buttons are off while it shows, so a
// second run cannot begin under the first.
class ProductionWaitPanel : public QFrame
{
    Q_OBJECT

public:
    // Placed above `pane`, in the pane's place in its layout.
    ProductionWaitPanel(ProductionTestDialogue& dialogue, QList<QWidget*> startButtons,
                        QWidget* pane);

private:
    void showState(ProductionTestDialogue::Busy state, const QString& holder);

    QLabel* text;
    QPushButton* cancelButton;
    QList<QWidget*> starts;
};
