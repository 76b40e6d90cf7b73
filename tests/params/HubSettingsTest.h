#pragma once

#include <QObject>

// The hub page's band mask and text fields, the PK-28 text addresses, and the
// value lists of both pages.
class HubSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void bandNames();
    void bandMask_data();
    void bandMask();
    void textShown_data();
    void textShown();
    void textStored_data();
    void textStored();
    void lists_data();
    void lists();
};
