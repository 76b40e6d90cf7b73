#pragma once

#include <QObject>

// The field kinds of the settings pages on real widgets, without the window.
class FieldCodecsTest : public QObject
{
    Q_OBJECT

private slots:
    void comboBox_data();
    void comboBox();
    void decimalEdit_data();
    void decimalEdit();
    void hundredths_data();
    void hundredths();
    void slice();
    void bits_data();
    void bits();
    void shownText_data();
    void shownText();
};
