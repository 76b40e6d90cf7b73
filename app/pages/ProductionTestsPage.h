#pragma once

#include "app/pages/WindowPage.h"
#include "ui_ProductionTestsPage.h"

class KeysLeftLabel;
struct SerialPortDescription;

// The production line's page: the test port, the model under test (and the EMBX
// board's meter variant), the dialogue's pane and the keys the ledger has left.
class ProductionTestsPage : public FormPage<Ui::ProductionTestsPage>
{
    Q_OBJECT

public:
    explicit ProductionTestsPage(QWidget* parent);

    void fillPorts(const QList<SerialPortDescription>& ports);
    // Refilled on a language change, keeping the models chosen.
    void fillModelLists();
    QString portName() const;
    int model() const;
    int meterVariant() const;
    // The model as the labels need it: the meter variant for the EMBX board.
    int labelModel() const;

    void appendText(const QString& text);
    void clearText();
    QPlainTextEdit* pane() const;
    QAbstractButton* startButton() const;
    KeysLeftLabel* keysLeftLabel() const { return keysLeft; }

signals:
    void startRequested();
    void keysFileRequested();
    void portsRefreshRequested();
    void labelPrintRequested();
    void settingsRequested();
    void reportRequested();

private:
    // The meter variant matters only for the EMBX board's labels.
    void showMeterVariantChoice();

    KeysLeftLabel* keysLeft;
};
