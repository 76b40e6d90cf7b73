#include "production/widgets/QrCodeWidget.h"

#include "production/labels/LabelsLog.h"
#include "production/labels/QrImage.h"

#include <QPainter>

namespace {

constexpr int MinimumSide = 200;
constexpr int Offset = 5;

} // namespace

QrCodeWidget::QrCodeWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(MinimumSide, MinimumSide);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The text is encoded once here rather than on every repaint.
void QrCodeWidget::setText(const QString& text)
{
    m_text = text;
    qCDebug(labelsLog).noquote() << "QR text:" << LabelsLog::maskKeys(text);
    m_symbol = QrImage::fromText(text);
    update();
}

QSize QrCodeWidget::sizeHint() const
{
    return QSize(MinimumSide, MinimumSide);
}

void QrCodeWidget::paintEvent(QPaintEvent*)
{
    if (m_symbol.isNull())
        return;
    const int side = width() - 1 - 4;
    QPainter painter(this);
    painter.drawImage(QRect(Offset, Offset, side, side), m_symbol);
}
