#pragma once

#include <QObject>

// The PK-28 user data: its text form, its normal form and its 65 stored bytes.
class UserDataTest : public QObject
{
    Q_OBJECT

private slots:
    void normalForm_data();
    void normalForm();
    void parse_data();
    void parse();
    void storedBytes_data();
    void storedBytes();
    void longestText();
};
