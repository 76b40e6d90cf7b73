#include "tests/link/Session.h"

WatchedLink::WatchedLink(EDeviceType pickedModel, std::unique_ptr<DevicePort> port)
    : link(values, std::move(port))
{
    values.currentDeviceType = pickedModel;
    link.setClock(&WatchedLink::fixedClock);
}

bool Session::identify(EDeviceType reported)
{
    if (!link.SearchDevice(peer.slavePath()))
        return false;
    for (int i = 0; i < 8; ++i) {
        const auto request = peer.nextRequest();
        if (!request)
            return false;
        peer.answer(*request, reported);
    }
    // Let the last answer be handled, so the queue is empty when the test goes on.
    return peer.requestsWithin(100).isEmpty() && connected.count() == 1;
}

int Session::serveUntilQuiet(EDeviceType reported, int quietMs)
{
    int served = 0;
    while (const auto request = peer.nextRequest(quietMs)) {
        peer.answer(*request, reported);
        ++served;
    }
    return served;
}
