#pragma once

#include <QObject>

// quelt-cli label: the labels it writes match the composer's, bad input is refused.
class LabelCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void writesLabel_data();
    void writesLabel();
    void pdfKeepsEveryDot_data();
    void pdfKeepsEveryDot();
    void refusesBadInput_data();
    void refusesBadInput();
};
