#pragma once

#include <QObject>
#include <QVector>

class QWidget;

// Makes a set of fields uneditable for a while without taking over their own
// enabled state: the window's rules keep enabling and disabling them as the
// values call for, and when the lock ends each field shows what the rules last
// chose.
class FieldLock : public QObject
{
    Q_OBJECT

public:
    FieldLock(QVector<QWidget*> fields, QObject* parent = nullptr);

    void setLocked(bool lock);
    bool locked() const { return isLocked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void disable(QWidget* field);

    QVector<QWidget*> fields;
    bool isLocked = false;
};
