#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QVariant>

class QJsonObject;

// The "device_data_json" document of the factory database: a list of items,
// each a value and the role it plays for the device.
class CProductionJson
{
    Q_DECLARE_TR_FUNCTIONS(CProductionJson)

public:
    struct Item
    {
        QVariant data; // string, integer, double, byte array or string list
        QString role;  // a key of the roles table
        QString roleName;
        QString dataType; // "string", "integer", "double", "byte_array", "string_list" or empty
    };

    CProductionJson();
    // Verifies and reads `json`; wasRead() tells whether that succeeded.
    explicit CProductionJson(const QString& json);

    // Empties the list, verifies the document and reads its items. False, with
    // the list empty, for a document that fails verification or holds an
    // element without a role.
    bool fromJson(const QString& json);
    bool wasRead() const { return m_read; }

    // True when `bytes` hold a JSON object; otherwise lastMessage() says why.
    bool tryToJsonVerification(const QByteArray& bytes);

    // The compact document for `items`, empty when there is nothing to write.
    static QString toJson(const QList<Item>& items);

    const QList<Item>& items() const { return m_items; }
    int count() const { return m_items.size(); }
    const QString& lastMessage() const { return m_lastMessage; }

    // Key and translated caption of role `index` of the roles table.
    static QString roleKey(int index);
    static QString roleCaption(int index);
    static int roleCount();

private:
    bool read(const QJsonObject& document);

    QList<Item> m_items;
    QString m_lastMessage;
    bool m_read = false;
};
