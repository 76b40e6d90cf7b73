#pragma once

#include <QObject>

// Settings profiles: the document saved, the documents refused, the identity
// values left out.
class SettingsProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void savedWithoutIdentity();
    void loadsWhatWasSaved();
    void identityIgnored();
    void refused_data();
    void refused();
    void secondGasMeterCodeIsTheFirst();
    void storeSkipsUnknownIdsAndSizes();
};
