#pragma once

#include <QObject>

// The labels as images: sizes, artwork, the QR codes and Code 128 bars read back
// by zbar, texts in both languages, and what a print that fails reports.
class LabelComposerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frontCanvas_data();
    void frontCanvas();
    void devInfoCanvas_data();
    void devInfoCanvas();
    void artwork_data();
    void artwork();
    void frontQrCode_data();
    void frontQrCode();
    void code128Text_data();
    void code128Text();
    void modulePatterns();
    void barcode_data();
    void barcode();
    void devInfoAndKeysQrCodes_data();
    void devInfoAndKeysQrCodes();
    void texts_data();
    void texts();
    void unencodableText();
    void keyMaskedInLog();
    void failureNamesPrinter();
};
