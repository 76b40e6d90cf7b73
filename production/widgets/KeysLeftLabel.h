#pragma once

#include "production/labels/LabelPrinterSettings.h"

#include <QLabel>

// The production page's count of the keys a key ledger has left, a warning
// once fewer are left than the operator's threshold. Hidden for the keys file.
class KeysLeftLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KeysLeftLabel(QWidget* parent = nullptr);

    // Asks the ledger again (after a run, after the settings changed).
    void refresh(const KeySourceChoice& choice);
    bool warns() const { return warning; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showText(const QString& text, bool warn);

    KeySourceChoice shown;
    bool warning = false;
};
