#include "production/line/CProductionJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

const QString DocumentKey = QStringLiteral("device_data_json");
const QString DataKey = QStringLiteral("data");
const QString RoleKey = QStringLiteral("role");
const QString RoleNameKey = QStringLiteral("role_name");
const QString DataTypeKey = QStringLiteral("data_type");

struct RoleEntry
{
    const char* key;
    const char* caption;
};

const RoleEntry Roles[] = {
    {"imei", QT_TRANSLATE_NOOP("CProductionJson", "IMEI")},
    {"sn", QT_TRANSLATE_NOOP("CProductionJson", "Серийный номер")},
    {"prod_date", QT_TRANSLATE_NOOP("CProductionJson", "Дата производства / регистрации")},
    {"password", QT_TRANSLATE_NOOP("CProductionJson", "Пароль")},
    {"firmware_version", QT_TRANSLATE_NOOP("CProductionJson", "Версия прошивки для процессора")},
    {"deveui", QT_TRANSLATE_NOOP("CProductionJson", "DevEUI")},
    {"appeui", QT_TRANSLATE_NOOP("CProductionJson", "AppEUI")},
    {"appkey", QT_TRANSLATE_NOOP("CProductionJson", "AppKey")},
    {"devaddr", QT_TRANSLATE_NOOP("CProductionJson", "DevAddr")},
    {"appskey", QT_TRANSLATE_NOOP("CProductionJson", "AppSKey")},
    {"nwkskey", QT_TRANSLATE_NOOP("CProductionJson", "NwkSKey")},
    {"repair_defect", QT_TRANSLATE_NOOP("CProductionJson", "Ремонт - дефект")},
    {"repair_description", QT_TRANSLATE_NOOP("CProductionJson", "Ремонт - что сделано")},
    {"quelt_type", QT_TRANSLATE_NOOP("CProductionJson", "[УРМ] Тип изделия")},
    {"quelt_sn", QT_TRANSLATE_NOOP("CProductionJson", "[УРМ] Порядковый номер изделия")},
    {"quelt_order", QT_TRANSLATE_NOOP("CProductionJson", "[УРМ] Заказ изделия")},
    {"current_date", QT_TRANSLATE_NOOP("CProductionJson", "Текущая дата")},
};

bool isRole(int index)
{
    return index >= 0 && index < CProductionJson::roleCount();
}

} // namespace

CProductionJson::CProductionJson() : m_lastMessage(QStringLiteral("Дефолтное значение")) {}

CProductionJson::CProductionJson(const QString& json) : CProductionJson()
{
    fromJson(json);
}

bool CProductionJson::fromJson(const QString& json)
{
    m_items.clear();
    m_lastMessage = QStringLiteral("Дефолтное значение");
    const QByteArray bytes = json.toUtf8();
    m_read = tryToJsonVerification(bytes) && read(QJsonDocument::fromJson(bytes).object());
    return m_read;
}

bool CProductionJson::tryToJsonVerification(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        m_lastMessage =
            QStringLiteral("ERROR: [CProductionJson::tryToJsonVerification] Empty input argument!");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        m_lastMessage = QStringLiteral("ERROR: [CProductionJson::tryToJsonVerification] Parse JSON "
                                       "error: %1, FILE_OFFSET [%2]")
                            .arg(error.errorString())
                            .arg(error.offset);
        return false;
    }
    if (document.isNull() || document.isEmpty()) {
        m_lastMessage =
            QStringLiteral("WARNING: [CProductionJson::tryToJsonVerification] Empty input JSON");
        return false;
    }
    return document.isObject();
}

// An element without a role spoils the whole document: a partial list would
// pass for the device's complete record.
bool CProductionJson::read(const QJsonObject& document)
{
    const QJsonArray array = document.value(DocumentKey).toArray();
    for (const QJsonValue& value : array) {
        const QJsonObject element = value.toObject();
        if (!element.contains(RoleKey)) {
            m_items.clear();
            return false;
        }
        m_items.append({element.value(DataKey).toVariant(), element.value(RoleKey).toString(),
                        element.value(RoleNameKey).toString(),
                        element.value(DataTypeKey).toString()});
    }
    return true;
}

QString CProductionJson::toJson(const QList<Item>& items)
{
    if (items.isEmpty())
        return QString();
    QJsonArray array;
    for (const Item& item : items) {
        QJsonObject element;
        element.insert(DataKey, QJsonValue::fromVariant(item.data));
        element.insert(RoleKey, item.role);
        if (!item.roleName.isEmpty())
            element.insert(RoleNameKey, item.roleName);
        if (!item.dataType.isEmpty())
            element.insert(DataTypeKey, item.dataType);
        array.append(element);
    }
    const QJsonObject document{{DocumentKey, array}};
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

int CProductionJson::roleCount()
{
    return static_cast<int>(sizeof Roles / sizeof Roles[0]);
}

QString CProductionJson::roleKey(int index)
{
    return isRole(index) ? QString::fromLatin1(Roles[index].key) : QStringLiteral("UNCKNOWN_ROLE");
}

QString CProductionJson::roleCaption(int index)
{
    return isRole(index) ? tr(Roles[index].caption) : QStringLiteral("UNCKNOWN_ROLE_NAME");
}
