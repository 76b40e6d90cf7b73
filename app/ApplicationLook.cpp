#include "app/ApplicationLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QtDebug>

void applyApplicationLook(QApplication& app)
{
    qDebug() << QStyleFactory::keys();
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);

    const QColor blue(42, 130, 218, 255);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Link, blue);
    palette.setColor(QPalette::Highlight, blue);
    app.setPalette(palette);
}
