#include "params/core/ParameterRegistry.h"

#include <QByteArray>
#include <array>
#include <utility>

namespace {

struct RowSpec
{
    uint16_t id;
    uint8_t size;
    ParamKind kind;
    int32_t defaultValue; // little-endian over the row's size; larger rows default to zero
};

constexpr RowSpec S(uint16_t id, uint8_t size, int32_t defaultValue)
{
    return {id, size, Setting, defaultValue};
}

constexpr RowSpec V(uint16_t id, uint8_t size)
{
    return {id, size, State, 0};
}

// Row order matters: settings blocks list their records in this order.
constexpr std::array<RowSpec, ParameterRegistryRows> rows = {{
    S(1, 1, 2),       S(2, 69, 0),      S(3, 1, 1),     S(4, 1, 2),      S(5, 1, 1),
    S(6, 1, 1),       S(7, 1, 5),       S(8, 1, 1),     S(9, 1, 1),      S(10, 1, 0),
    S(11, 2, 0xFFFF), S(12, 1, 1),      S(13, 1, 1),    S(14, 1, 1),     S(15, 1, 1),
    S(16, 1, 4),      S(17, 1, 1),      S(18, 1, 1),    S(19, 1, 0),     S(20, 1, 2),
    S(21, 2, 100),    S(22, 4, 0),      S(23, 4, 0),    S(24, 4, 0),     S(25, 4, 0),
    S(26, 4, 0),      S(27, 4, 0),      S(28, 4, 0),    S(29, 4, 0),     S(30, 4, 0),
    S(31, 4, 0),      S(32, 1, 6),      S(33, 1, 0),    S(34, 1, 2),     S(37, 1, 1),
    S(35, 1, 1),      S(38, 1, 1),      S(39, 1, 1),    S(40, 1, 1),     S(41, 1, 1),
    S(42, 1, 2),      S(43, 1, 5),      S(44, 1, 1),    S(45, 1, 4),     S(46, 1, 1),
    S(47, 1, 1),      S(48, 1, 5),      S(49, 1, 4),    S(55, 2, 0),     S(56, 4, 0),
    S(57, 8, 0),      S(58, 16, 0),     S(59, 16, 0),   S(60, 16, 0),    S(61, 4, 0),
    S(62, 1, 5),      S(63, 1, 5),      S(64, 1, 2),    S(65, 1, 0),     S(66, 16, 0),
    S(67, 7, 0),      S(68, 30, 0),     S(69, 30, 0),   S(70, 1, 3),     S(71, 1, 0),
    S(73, 1, 0),      S(74, 40, 0),     S(75, 30, 0),   S(76, 30, 0),    S(77, 1, 0),
    S(80, 1, -40),    S(81, 1, 85),     S(88, 1, 0),    S(89, 1, 100),   S(78, 1, 1),
    S(79, 1, 0),      S(90, 1, 1),      S(91, 1, 0),    S(92, 1, 7),     S(93, 40, 0),
    S(94, 1, 26),     S(85, 2, 0),      S(86, 2, 0),    S(95, 1, 2),     S(96, 1, 6),
    S(97, 1, 30),     S(98, 1, 0),      S(99, 1, 0),    S(108, 1, 0),    S(109, 1, 2),
    S(110, 1, 1),     S(111, 1, 1),     S(112, 2, 100), S(113, 30, 0),   S(121, 1, 1),
    S(122, 65, 0),    S(124, 1, 0),     S(125, 1, 6),   S(115, 1, 40),   S(116, 1, 110),
    S(117, 2, 10),    S(118, 2, 10000), S(119, 2, 0),   S(120, 2, 2000), S(127, 1, 0),
    S(129, 1, 0),     S(130, 1, 0),     S(131, 1, 0),   S(138, 32, 0),   S(139, 32, 0),
    S(140, 32, 0),    S(141, 32, 0),    S(142, 32, 0),  S(143, 32, 0),   V(1001, 8),
    V(1002, 8),       V(1003, 16),      V(1005, 16),    V(1006, 16),     V(1004, 4),
    V(1029, 4),       V(1028, 1),       V(1007, 1),     V(1008, 4),      V(1009, 20),
    V(1010, 1),       V(1011, 4),       V(1012, 4),     V(1013, 4),      V(1014, 4),
    V(1015, 1),       V(1016, 1),       V(1017, 1),     V(1018, 1),      V(1019, 1),
    V(1020, 4),       V(1021, 4),       V(1022, 4),     V(1023, 4),      V(1024, 1),
    V(1025, 1),       V(1026, 1),       V(1027, 1),     V(1030, 4),      V(1031, 8),
    V(1032, 1),       V(1033, 4),       V(1034, 8),     V(1035, 1),      V(1036, 1),
    V(1037, 2),       V(1038, 2),       V(1039, 20),    V(1040, 1),      V(1041, 2),
    V(1042, 4),       V(1043, 4),       V(1044, 1),     V(1045, 1),      V(1046, 1),
    V(1047, 1),       V(1048, 1),       V(1049, 1),     V(1050, 1),      V(1051, 1),
    V(1052, 1),       V(1053, 1),       V(1054, 20),    V(1060, 1),      V(1055, 2),
    V(1056, 2),       V(1057, 2),       V(1058, 1),     V(1059, 1),      V(1061, 1),
    V(1062, 1),       V(1091, 40),      V(1092, 1),     V(1093, 2),      V(1094, 1),
    V(1095, 2),
}};

// The device reports the temperature under either id; both show the same byte.
constexpr uint16_t SharedStateId = 1052;
constexpr uint16_t SharedStateOwnerId = 1018;

constexpr size_t rowOf(uint16_t id)
{
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].id == id)
            return row;
    }
    return rows.size();
}

struct Layout
{
    std::array<uint16_t, ParameterRegistryRows> offsets{};
    size_t total = 0;
};

constexpr Layout computeLayout()
{
    Layout layout;
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].id == SharedStateId)
            continue;
        layout.offsets[row] = static_cast<uint16_t>(layout.total);
        layout.total += rows[row].size;
    }
    layout.offsets[rowOf(SharedStateId)] = layout.offsets[rowOf(SharedStateOwnerId)];
    return layout;
}

constexpr Layout layout = computeLayout();

static_assert(layout.total == ParameterStorageSize, "ParameterStorageSize follows the rows");

template <size_t... Row>
constexpr std::array<ParameterDescriptor, ParameterRegistryRows>
buildTable(std::index_sequence<Row...>)
{
    return {{{rows[Row].id, layout.offsets[Row], rows[Row].size, rows[Row].kind}...}};
}

constexpr std::array<ParameterDescriptor, ParameterRegistryRows> table =
    buildTable(std::make_index_sequence<ParameterRegistryRows>());

} // namespace

uint16_t GetParamIndex(uint16_t id)
{
    for (uint16_t position = 0; position < ParameterRegistryRows; ++position) {
        if (table[position].id == id)
            return position;
    }
    return InvalidParamPosition;
}

uint8_t GetParamSize(uint16_t position)
{
    return position < ParameterRegistryRows ? table[position].size : 0;
}

uint8_t GetParamKind(uint16_t position)
{
    return position < ParameterRegistryRows ? table[position].kind : 0;
}

uint16_t GetParamId(uint16_t position)
{
    return position < ParameterRegistryRows ? table[position].id : 0;
}

const ParameterDescriptor* GetParamTable()
{
    return table.data();
}

QByteArray GetParamDefault(uint16_t position)
{
    if (GetParamKind(position) != Setting)
        return {};
    const RowSpec& row = rows[position];
    const auto value = static_cast<uint32_t>(row.defaultValue);
    QByteArray bytes(row.size, '\0');
    for (size_t i = 0; i < row.size && i < sizeof(value); ++i)
        bytes[int(i)] = static_cast<char>(static_cast<uint8_t>(value >> (8 * i)));
    return bytes;
}
