#pragma once

#include <QObject>

class ProductionCommandTest : public QObject
{
    Q_OBJECT
};
