#pragma once

#include "app/SettingsWriteFlow.h"

#include <QLabel>

// A line of its own colour above the pages, black on `background`, that wraps.
void showAsNotice(QLabel* label, const QColor& background);

// The line above the pages that says why their fields cannot be edited: the
// connected device's settings have not been read yet, are being read, or are
// being written. Hidden while the pages can be edited.
class SettingsStateBanner : public QLabel
{
    Q_OBJECT

public:
    explicit SettingsStateBanner(QWidget* parent = nullptr);

    void showState(SettingsWriteFlow::PagesState state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showText();

    SettingsWriteFlow::PagesState state = SettingsWriteFlow::PagesState::Editable;
};
