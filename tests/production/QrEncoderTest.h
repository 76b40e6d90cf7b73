#pragma once

#include <QObject>

// QrEncoder: every symbol is read back by zbar, an independent decoder, and
// compared module by module with libqrencode, an independent encoder.
class QrEncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void everyVersionAndLevel_data();
    void everyVersionAndLevel();
    void largestInputs_data();
    void largestInputs();
    void segments_data();
    void segments();
    void mixedTexts_data();
    void mixedTexts();
    void arbitraryBytes();
    void kanjiReadsAsShiftJisText();
    void devEuiFitsVersion1_data();
    void devEuiFitsVersion1();
    void requestedVersion_data();
    void requestedVersion();
    void forcedMask_data();
    void forcedMask();
    void automaticMaskHasLowestPenalty_data();
    void automaticMaskHasLowestPenalty();
    void versionInformation_data();
    void versionInformation();
    void sameSymbolAsLibqrencode_data();
    void sameSymbolAsLibqrencode();
    void refusedInput_data();
    void refusedInput();
};
