#include "production/labels/LabelComposer.h"

#include "production/labels/Code128.h"
#include "production/labels/LabelModelTable.h"
#include "production/labels/QrImage.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

using LabelModelTable::FrontLayout;

// Outside any namespace: Q_INIT_RESOURCE declares the registration function in the
// enclosing one. A static library's resources are not registered by themselves.
static void registerLabelArtwork()
{
    Q_INIT_RESOURCE(labels);
}

namespace LabelComposer {
namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("LabelPrinter", text);
}

// A label is drawn in dots; fonts keep the usual 96 dpi logical resolution, so
// the text's size does not follow the operator's screen scaling.
constexpr int FontDotsPerMetre = 3780;

// A production run prints the same picture over and over: keep the last few
// decoded and scaled to their canvas, ready to draw.
QImage artworkAt(const QString& path, const QSize& size)
{
    constexpr int CacheSize = 8;
    static QList<QPair<QString, QImage>> cache;
    const QString key = path + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    for (const auto& entry : qAsConst(cache)) {
        if (entry.first == key)
            return entry.second;
    }
    if (path.isEmpty())
        return QImage();
    QImage art(path);
    if (art.isNull())
        return art;
    art = art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (cache.size() == CacheSize)
        cache.removeFirst();
    cache.append({key, art});
    return art;
}

class Canvas
{
public:
    Canvas(double widthMm, double heightMm, int resolution)
        : dpi(resolution),
          image(dots(widthMm, resolution), dots(heightMm, resolution), QImage::Format_ARGB32)
    {
        image.setDotsPerMeterX(FontDotsPerMetre);
        image.setDotsPerMeterY(FontDotsPerMetre);
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setPen(Qt::black);
    }

    void picture(const QString& path)
    {
        static const bool registered = (registerLabelArtwork(), true);
        Q_UNUSED(registered)
        const QImage art = artworkAt(path, image.size());
        if (!art.isNull())
            painter.drawImage(0, 0, art);
    }

    // False when the text cannot be encoded.
    bool qr(const QString& text, double x, double y, double w, double h)
    {
        const QImage symbol = QrImage::fromText(text);
        if (symbol.isNull())
            return false;
        painter.drawImage(dotRect(x, y, w, h, dpi), symbol);
        return true;
    }

    // A line wider than its rectangle would run off the label or into the QR code:
    // the font shrinks until the widest line fits.
    void text(const QString& text, double size, QRect rect, int flags,
              QFont::Weight weight = QFont::Normal)
    {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(dots(size, dpi));
        font.setWeight(weight);
        const int width = QFontMetrics(font, &image).boundingRect(rect, flags, text).width();
        if (width > rect.width())
            font.setPointSize(std::max(1, font.pointSize() * rect.width() / width));
        painter.setFont(font);
        painter.drawText(rect, flags | Qt::TextDontClip, text);
    }

    void topLeftText(const QString& text, double size, double x, double y, double w, double h)
    {
        this->text(text, size, dotRect(x, y, w, h, dpi), Qt::AlignLeft | Qt::AlignTop);
    }

    void centredText(const QString& text, double size, double x, double y, double w, double h)
    {
        this->text(text, size, dotRect(x, y, w, h, dpi), Qt::AlignCenter);
    }

    QImage finish()
    {
        painter.end();
        return image;
    }

    const int dpi;
    QImage image;
    QPainter painter;
};

QString fillTemplate(const QString& text, const QString& devEui, const QDate& produced)
{
    return text.arg(devEui, monthName(produced.month()), QString::number(produced.year()));
}

const char* sensorTemplate(int model)
{
    switch (model) {
    case 8:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter", "Door and window sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 11:
        return QT_TRANSLATE_NOOP("LabelPrinter",
                                 "Acceleration sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 12:
        return QT_TRANSLATE_NOOP("LabelPrinter",
                                 "IR moving sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 13:
        return QT_TRANSLATE_NOOP("LabelPrinter",
                                 "Smoke sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 15:
    case 25:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter", "LoRaWAN network tester\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 18:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter", "Elster gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 28:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter", "Betar gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 27:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter",
            "Humidity and temperature sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    case 37:
        return QT_TRANSLATE_NOOP(
            "LabelPrinter", "Multifunctional sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    default:
        return nullptr;
    }
}

bool squareLabel(Canvas& canvas, const QString& devEui, const QString& qrText, const QDate& date)
{
    if (!canvas.qr(qrText, 1, 13, 17, 17))
        return false;
    canvas.topLeftText(
        fillTemplate(
            QCoreApplication::translate(
                "LabelPrinter", "DEV EUI: %1\nProduced: %2 %3\nDeveloped and assembled in Russia"),
            devEui, date),
        1.3, 1, 6.5, 28, 6);
    return true;
}

bool gatewayLabel(Canvas& canvas, const QString& devEui, const QString& qrText, const QDate& date)
{
    if (!canvas.qr(qrText, 1, 8, 20, 20))
        return false;
    canvas.topLeftText(
        fillTemplate(QCoreApplication::translate("LabelPrinter",
                                                 "DEV EUI: %1\nProduced: %2 %3\nMade in Russia"),
                     devEui, date),
        1.2, 23, 20, 24, 10);
    return true;
}

bool wideLabel(Canvas& canvas, int model, const QString& devEui, const QString& qrText,
               const QDate& date)
{
    // The meter boards of the heat and water line carry their Russian text too.
    const bool meterBoard = LabelModelTable::frontCode(model) == LabelModelTable::FrontCode::None;
    if (!meterBoard && !canvas.qr(qrText, 34, 6, 7.5, 7.5))
        return false;
    const QString text =
        meterBoard ? QStringLiteral("\nАдрес-зав.номер:%1\nВыпущено: %2 %3\nСделано в России")
                   : QCoreApplication::translate("LabelPrinter",
                                                 "DEV EUI:\n%1\nProd: %2 %3\nMade in Russia");
    canvas.topLeftText(fillTemplate(text, devEui, date), 1.2, 15.5, model == 47 ? 6.5 : 6, 26.5, 7);
    return true;
}

bool sensorLabel(Canvas& canvas, int model, const QString& devEui, const QString& qrText,
                 const QDate& date)
{
    if (!canvas.qr(qrText, 21, 11.5, 7.5, 7.5))
        return false;
    if (model == 17)
        canvas.topLeftText(devEui, 1.3, 11, 9.8, 18, 2);
    else if (const char* text = sensorTemplate(model))
        canvas.topLeftText(fillTemplate(translated(text), devEui, date), 1.3, 1, 9.5, 27, 10);
    return true;
}

QString groupedDevEui(const QString& devEui)
{
    QString grouped = devEui.toUpper();
    for (int at : {12, 8, 4}) {
        if (at < grouped.size())
            grouped.insert(at, QLatin1Char(' '));
    }
    return grouped;
}

const char* const russianMonths[] = {
    QT_TRANSLATE_NOOP("LabelPrinter", "Январь"),   QT_TRANSLATE_NOOP("LabelPrinter", "Февраль"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Март"),     QT_TRANSLATE_NOOP("LabelPrinter", "Апрель"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Май"),      QT_TRANSLATE_NOOP("LabelPrinter", "Июнь"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Июль"),     QT_TRANSLATE_NOOP("LabelPrinter", "Август"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Сентябрь"), QT_TRANSLATE_NOOP("LabelPrinter", "Октябрь"),
    QT_TRANSLATE_NOOP("LabelPrinter", "Ноябрь"),   QT_TRANSLATE_NOOP("LabelPrinter", "Декабрь")};

void barcodeLabel(Canvas& canvas, int model, const QString& devEui, const QDate& date)
{
    const int dpi = canvas.dpi;
    const QRect band(0, dots(12.2, dpi), canvas.image.width(), dots(5, dpi));
    Code128::drawBars(canvas.painter, Code128::symbolValues(Code128Text(devEui)),
                      canvas.image.width(), band);
    canvas.text(groupedDevEui(devEui), 1.5, dotRect(0.5, 17, 30, 3, dpi), Qt::AlignCenter,
                QFont::Bold);
    if (model == 5) {
        const QString month = translated(russianMonths[date.month() - 1]);
        canvas.topLeftText(month + QStringLiteral("-%1").arg(date.year()), 1.4, 9.3, 22, 20, 2);
    }
}

} // namespace

int dots(double millimetres, int dpi)
{
    return static_cast<int>(millimetres * (dpi / 25.4));
}

QRect dotRect(double x, double y, double width, double height, int dpi)
{
    return QRect(dots(x, dpi), dots(y, dpi), dots(width, dpi), dots(height, dpi));
}

QString monthName(int month)
{
    static const char* const names[] = {QT_TRANSLATE_NOOP("LabelPrinter", "January"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "February"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "March"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "April"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "May"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "June"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "July"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "August"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "September"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "October"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "November"),
                                        QT_TRANSLATE_NOOP("LabelPrinter", "December")};
    return month >= 1 && month <= 12 ? translated(names[month - 1]) : QString();
}

QString frontArtworkPath(int model)
{
    const LabelModelTable::Artwork artwork = LabelModelTable::frontArtwork(model);
    if (!artwork.path)
        return QString();
    return artwork.translated ? translated(artwork.path) : QString::fromLatin1(artwork.path);
}

QImage frontLabel(const QString& devEui, const QString& qrText, int dpi, int model,
                  const QDate& produced)
{
    const QSizeF size = LabelModelTable::frontCanvas(model);
    Canvas canvas(size.width(), size.height(), dpi);
    canvas.picture(frontArtworkPath(model));
    bool composed = true;
    switch (LabelModelTable::frontLayout(model)) {
    case FrontLayout::Square:
        composed = squareLabel(canvas, devEui, qrText, produced);
        break;
    case FrontLayout::Gateway:
        composed = gatewayLabel(canvas, devEui, qrText, produced);
        break;
    case FrontLayout::Wide:
        composed = wideLabel(canvas, model, devEui, qrText, produced);
        break;
    case FrontLayout::Sensor:
        composed = sensorLabel(canvas, model, devEui, qrText, produced);
        break;
    case FrontLayout::Barcode:
        barcodeLabel(canvas, model, devEui, produced);
        break;
    }
    QImage image = canvas.finish();
    return composed ? image : QImage();
}

QImage devInfoLabel(const QString& qrText, int dpi, int model, const QString& caption)
{
    struct Layout
    {
        QRectF qr;
        QRectF caption;
    };
    const QSizeF size = LabelModelTable::labelSize(model);
    Layout layout{{7, 7, 16, 16}, {2, 1, 26, 2}};
    QSizeF canvasSize(30, 30);
    if (size == QSizeF(42, 14)) {
        layout = {{26, 1, 12, 12}, {2, 6, 23, 2}};
        canvasSize = size;
    } else if (size == QSizeF(29, 20)) {
        layout = {{7, 4.5, 15, 15}, {2, 1, 25, 2}};
        canvasSize = size;
    } else if (size == QSizeF(49, 29)) {
        layout = {{16.5, 6.5, 16, 16}, {2, 1, 45, 2}};
        canvasSize = size;
    }
    Canvas canvas(canvasSize.width(), canvasSize.height(), dpi);
    const QRectF& qr = layout.qr;
    if (!canvas.qr(qrText, qr.x(), qr.y(), qr.width(), qr.height())) {
        canvas.finish();
        return QImage();
    }
    const QRectF& text = layout.caption;
    canvas.centredText(caption, 1.5, text.x(), text.y(), text.width(), text.height());
    if (model == 36)
        canvas.text(QStringLiteral("."), 10, dotRect(1, 1, 20, 10, dpi),
                    Qt::AlignRight | Qt::AlignBottom);
    return canvas.finish();
}

QImage keysLabel(const QString& qrText, int dpi, const QString& caption)
{
    Canvas canvas(29, 20, dpi);
    if (!canvas.qr(qrText, 6.5, 3, 16, 16)) {
        canvas.finish();
        return QImage();
    }
    canvas.centredText(caption, 1.5, 1, 1, 27, 2);
    return canvas.finish();
}

} // namespace LabelComposer
