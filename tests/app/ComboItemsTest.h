#pragma once

#include <QObject>

class ComboItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void appendItems_data();
    void appendItems();
};
