#pragma once

#include <QObject>

class QTextCodec;

// QrCodeWidget and FactoryQrDialog, read back from their painted pixels.
class QrWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void paintedCodeReadsBack_data();
    void paintedCodeReadsBack();
    void codeFollowsWidth_data();
    void codeFollowsWidth();
    void emptyTextPaintsNothing();
    void sizeRules();
    void factoryDialog();

private:
    QTextCodec* m_localeCodec = nullptr;
};
