#pragma once

#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

// Code 128 for the barcode label. The text form follows the barcode fonts' map
// (symbol value v as character v + 32 below 95, v + 105 from 95 on); there is no
// such font on the machines we print from, so the bars are drawn from the values.

// Start, data, code-set switches, check symbol and stop of `text`, in the font
// form: digit pairs in set C, the rest in set B.
QString Code128Text(const QString& text);

namespace Code128 {

constexpr int SymbolModules = 11;
constexpr int StopModules = 13;
constexpr int QuietModules = 10;

// The symbol values of a Code128Text string (stop 106 included).
QVector<int> symbolValues(const QString& fontText);
// The bar pattern of symbol value 0 to 106, one '1' per dark module.
QString modulePattern(int value);
// Every module of the symbol string, quiet zones excluded.
QString modules(const QVector<int>& values);

// Draws the bars centred across `canvasWidth` at the widest whole number of dots
// per module that leaves `QuietModules` light modules on each side; the bars span
// `band` from its top to its bottom. Returns the module width (0: nothing fits).
int drawBars(QPainter& painter, const QVector<int>& values, int canvasWidth, const QRect& band);

} // namespace Code128
