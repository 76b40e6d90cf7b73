#pragma once

#include <QByteArray>
#include <QString>

// The test firmware writes its texts in the Windows-1251 code page. The codec
// lives in a module of its own on Qt 6, so this is the one place that names it.
QString decodeWindows1251(const QByteArray& bytes);
QByteArray encodeWindows1251(const QString& text);
