#include "production/line/Windows1251.h"

#include <QTextCodec>

namespace {

QTextCodec* windows1251()
{
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

} // namespace

QString decodeWindows1251(const QByteArray& bytes)
{
    return windows1251() != nullptr ? windows1251()->toUnicode(bytes) : QString::fromLatin1(bytes);
}

QByteArray encodeWindows1251(const QString& text)
{
    return windows1251() != nullptr ? windows1251()->fromUnicode(text) : text.toLatin1();
}
