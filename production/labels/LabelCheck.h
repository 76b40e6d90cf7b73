#pragma once

#include "production/labels/LabelReader.h"

#include <QString>
#include <QVector>

class QImage;

// Proves a composed label before it is printed: every code on it must read back
// as exactly the bytes the label was made from, no code missing and none added.
namespace LabelCheck {

using Codes = QVector<LabelReader::Symbol>;

// What the front label of `model` carries (the EMBX meter variant already in
// place of 20).
Codes frontCodes(const QString& devEui, const QString& qrText, int model);
// The device information and keys labels: one QR code of `qrText`.
Codes qrCodes(const QString& qrText);

// Empty when `label` reads back as `expected`; otherwise why not, as a phrase
// for the operator. It never shows what a QR code holds (it may hold a key).
QString problem(const QImage& label, const Codes& expected);

} // namespace LabelCheck
