#include "app/ComboItems.h"

#include <QComboBox>
#include <QStandardItemModel>

void appendItems(QComboBox* box, const ValueList& items)
{
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    const bool plainList = model != nullptr && box->modelColumn() == 0 &&
                           !box->rootModelIndex().isValid() &&
                           box->count() + items.size() <= box->maxCount();
    if (!plainList) {
        for (const ValueItem& item : items)
            box->addItem(item.text, item.data);
        return;
    }
    QList<QStandardItem*> rows;
    rows.reserve(items.size());
    for (const ValueItem& item : items) {
        auto* row = new QStandardItem(item.text);
        row->setData(item.data, Qt::UserRole);
        rows.append(row);
    }
    model->invisibleRootItem()->appendRows(rows);
}
