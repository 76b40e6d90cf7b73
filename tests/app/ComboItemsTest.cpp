#include "tests/app/ComboItemsTest.h"

#include "app/ComboItems.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace {

ValueList valueItems(const QStringList& texts, int firstData)
{
    ValueList items;
    for (const QString& text : texts)
        items.append({text, firstData++});
    return items;
}

} // namespace

void ComboItemsTest::appendItems_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<int>("indexChanges");

    const QStringList none;
    const QStringList speeds = {"1200", "9600", "115200"};
    QTest::newRow("empty box: first item chosen once")
        << none << speeds << INT_MAX << speeds << 0 << 1;
    QTest::newRow("filled box: items follow, choice kept")
        << QStringList{"off"} << speeds << INT_MAX << QStringList{"off", "1200", "9600", "115200"}
        << 0 << 0;
    QTest::newRow("box with a limit: items past it dropped")
        << QStringList{"off"} << speeds << 2 << QStringList{"off", "1200"} << 0 << 0;
    QTest::newRow("nothing to add")
        << QStringList{"off"} << none << INT_MAX << QStringList{"off"} << 0 << 0;
}

// Each item keeps its text and its data, in order, as addItem would have left them.
void ComboItemsTest::appendItems()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, added);
    QFETCH(int, maxCount);
    QFETCH(QStringList, texts);
    QFETCH(int, currentIndex);
    QFETCH(int, indexChanges);

    QComboBox box;
    box.setMaxCount(maxCount);
    for (const QString& text : before)
        box.addItem(text, -1);
    QSignalSpy changes(&box, qOverload<int>(&QComboBox::currentIndexChanged));

    ::appendItems(&box, valueItems(added, 10));

    QCOMPARE(box.count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(box.itemText(i), texts[i]);
        QCOMPARE(box.itemData(i).toInt(), i < before.size() ? -1 : 10 + i - int(before.size()));
    }
    QCOMPARE(box.currentIndex(), currentIndex);
    QCOMPARE(changes.count(), indexChanges);
}
