#include "tests/production/ProductionJsonTest.h"

#include "production/line/CProductionJson.h"

#include <QJsonValue>
#include <QtTest>

using Item = CProductionJson::Item;
using Items = QList<Item>;
Q_DECLARE_METATYPE(Items)

namespace {

const QString DefaultMessage = QStringLiteral("Дефолтное значение");

} // namespace

void ProductionJsonTest::writing_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("json");
    QTest::newRow("nothing to write") << Items() << QString();
    QTest::newRow("a DevEUI without caption and type")
        << Items{{QStringLiteral("70B3D5E75E00A1B2"), "deveui", "", ""}}
        << R"({"device_data_json":[{"data":"70B3D5E75E00A1B2","role":"deveui"}]})";
    QTest::newRow("members in alphabetical order")
        << Items{{QStringLiteral("12345"), "sn", "Серийный номер", "string"}}
        << R"({"device_data_json":[{"data":"12345","data_type":"string","role":"sn","role_name":"Серийный номер"}]})";
    QTest::newRow("caption only")
        << Items{{42, "quelt_sn", "N", ""}}
        << R"({"device_data_json":[{"data":42,"role":"quelt_sn","role_name":"N"}]})";
    QTest::newRow("every kind of value")
        << Items{{7, "password", "", "integer"},
                 {2.5, "firmware_version", "", "double"},
                 {QByteArray("0A1B"), "appkey", "", "byte_array"},
                 {QStringList{"a", "b"}, "repair_description", "", "string_list"}}
        << R"({"device_data_json":[{"data":7,"data_type":"integer","role":"password"},)"
           R"({"data":2.5,"data_type":"double","role":"firmware_version"},)"
           R"({"data":"0A1B","data_type":"byte_array","role":"appkey"},)"
           R"({"data":["a","b"],"data_type":"string_list","role":"repair_description"}]})";
}

void ProductionJsonTest::writing()
{
    QFETCH(Items, items);
    QFETCH(QString, json);
    QCOMPARE(CProductionJson::toJson(items), json);
}

void ProductionJsonTest::readingBack()
{
    const Items items{{QStringLiteral("70B3D5E75E00A1B2"), "deveui", "DevEUI", "string"},
                      {123, "quelt_type", "", "integer"},
                      {QStringList{"x", "y"}, "repair_defect", "Ремонт - дефект", ""}};
    const CProductionJson document(CProductionJson::toJson(items));
    QVERIFY(document.wasRead());
    QCOMPARE(document.count(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        // Compared as JSON holds them: a string list comes back as a list of
        // strings, which Qt 6's QVariant no longer calls equal to a QStringList.
        QCOMPARE(QJsonValue::fromVariant(document.items()[i].data),
                 QJsonValue::fromVariant(items[i].data));
        QCOMPARE(document.items()[i].role, items[i].role);
        QCOMPARE(document.items()[i].roleName, items[i].roleName);
        QCOMPARE(document.items()[i].dataType, items[i].dataType);
    }
    QCOMPARE(document.lastMessage(), DefaultMessage);
}

void ProductionJsonTest::verification_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty")
        << QByteArray() << false
        << "ERROR: [CProductionJson::tryToJsonVerification] Empty input argument!";
    QTest::newRow("unterminated") << QByteArray("{\"a\":") << false
                                  << "ERROR: [CProductionJson::tryToJsonVerification] Parse JSON "
                                     "error: unterminated object, FILE_OFFSET [5]";
    QTest::newRow("not JSON") << QByteArray("deveui") << false
                              << "ERROR: [CProductionJson::tryToJsonVerification] Parse JSON "
                                 "error: illegal value, FILE_OFFSET [1]";
    QTest::newRow("top level array")
        << QByteArray("[{\"role\":\"sn\"}]") << false << DefaultMessage;
    QTest::newRow("object") << QByteArray("{\"x\":1}") << true << DefaultMessage;
    QTest::newRow("empty object") << QByteArray("{}") << true << DefaultMessage;
}

void ProductionJsonTest::verification()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    CProductionJson document;
    QCOMPARE(document.tryToJsonVerification(bytes), valid);
    QCOMPARE(document.lastMessage(), message);
}

void ProductionJsonTest::reading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("roles");
    QTest::newRow("no device_data_json")
        << R"({"order_device_json":[{"role":"sn"}]})" << true << QStringList();
    QTest::newRow("empty array") << R"({"device_data_json":[]})" << true << QStringList();
    QTest::newRow("two items") << R"({"device_data_json":[{"data":1,"role":"sn"},{"role":"imei"}]})"
                               << true << QStringList{"sn", "imei"};
    QTest::newRow("an element without role")
        << R"({"device_data_json":[{"data":1,"role":"sn"},{"data":2}]})" << false << QStringList();
    QTest::newRow("an element that is no object")
        << R"({"device_data_json":[{"role":"sn"},5]})" << false << QStringList();
    QTest::newRow("top level array") << R"([{"role":"sn"}])" << false << QStringList();
    QTest::newRow("broken") << R"({"device_data_json":[)" << false << QStringList();
}

void ProductionJsonTest::reading()
{
    QFETCH(QString, json);
    QFETCH(bool, read);
    QFETCH(QStringList, roles);
    CProductionJson document;
    QCOMPARE(document.fromJson(json), read);
    QStringList found;
    for (const Item& item : document.items())
        found << item.role;
    QCOMPARE(found, roles);
    QCOMPARE(document.count(), roles.size());
}

void ProductionJsonTest::roles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::newRow("first") << 0 << "imei"
                           << "IMEI";
    QTest::newRow("serial number") << 1 << "sn"
                                   << "Серийный номер";
    QTest::newRow("DevEUI") << 5 << "deveui"
                            << "DevEUI";
    QTest::newRow("order") << 15 << "quelt_order"
                           << "[УРМ] Заказ изделия";
    QTest::newRow("last") << 16 << "current_date"
                          << "Текущая дата";
    QTest::newRow("past the end") << 17 << "UNCKNOWN_ROLE"
                                  << "UNCKNOWN_ROLE_NAME";
    QTest::newRow("negative") << -1 << "UNCKNOWN_ROLE"
                              << "UNCKNOWN_ROLE_NAME";
}

void ProductionJsonTest::roles()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QCOMPARE(CProductionJson::roleKey(index), key);
    QCOMPARE(CProductionJson::roleCaption(index), caption);
}
