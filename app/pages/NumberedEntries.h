#pragma once

#include <QLayout>
#include <QVector>
#include <QWidget>

// Adds `count` entry widgets to a group and its layout, each named after the pattern
// with its number from 1 (the names the settings bindings look for).
template <typename Entry>
QVector<Entry*> addNumberedEntries(int count, QWidget* group, QLayout* layout,
                                   const char* namePattern)
{
    QVector<Entry*> entries;
    for (int number = 1; number <= count; ++number) {
        auto* entry = new Entry(group);
        entry->setObjectName(QString::fromLatin1(namePattern).arg(number));
        layout->addWidget(entry);
        entries.append(entry);
    }
    return entries;
}
