#pragma once

#include "link/core/DeviceExchanger.h"

#include <type_traits>
#include <utility>

// Whether each link holds the values of its own device. While the values live
// in one program-wide storage, links run side by side in one process overwrite
// each other's: cases with several answering devices wait for the owner.
template <typename Link, typename = void> struct OwnsItsValues : std::false_type
{
};
template <typename Link>
struct OwnsItsValues<Link, std::void_t<decltype(std::declval<Link&>().values())>> : std::true_type
{
};
constexpr bool linksOwnTheirValues = OwnsItsValues<DeviceExchanger>::value;

#define QUELT_SKIP_UNLESS_LINKS_OWN_VALUES()                                                       \
    do {                                                                                           \
        if (!linksOwnTheirValues)                                                                  \
            QSKIP("several answering devices in one process need links that own their values");    \
    } while (false)
