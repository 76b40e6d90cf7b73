#pragma once

#include <QDate>
#include <QImage>
#include <QRect>
#include <QString>

// Draws the product labels as images at the printing resolution; no printer and no
// widgets. A null image means that nothing may be printed (the QR text could not
// be encoded). Texts, month names and artwork paths pass through the translation
// layer (context "LabelPrinter"), so the installed catalogue picks the language.
namespace LabelComposer {

// Millimetres to dots, truncated toward zero.
int dots(double millimetres, int dpi);
QRect dotRect(double x, double y, double width, double height, int dpi);

// The month's name through the translation layer, 1 to 12.
QString monthName(int month);

// `model` with the EMBX meter variant already in place of 20.
QImage frontLabel(const QString& devEui, const QString& qrText, int dpi, int model,
                  const QDate& produced = QDate::currentDate());
QImage devInfoLabel(const QString& qrText, int dpi, int model, const QString& caption);
QImage keysLabel(const QString& qrText, int dpi, const QString& caption);

// The artwork the front label of `model` uses in the current language, empty
// when the model has none.
QString frontArtworkPath(int model);

} // namespace LabelComposer
