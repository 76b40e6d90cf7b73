#include "app/ApplicationLook.h"

#include "app/AppLog.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

void useRasterDrawing()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

void applyApplicationLook(QApplication& app)
{
    qCDebug(appLog) << QStyleFactory::keys();
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    const QColor blue(42, 130, 218, 255);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Link, blue);
    palette.setColor(QPalette::Highlight, blue);
    app.setPalette(palette);
}
