#include "tests/link/Session.h"

#include "tests/support/EventLoopWait.h"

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
    // Let the last answer be handled, so the queue is empty when the test goes on;
    // on a busy machine the link may take longer than that to say it is connected.
    return peer.requestsWithin(100).isEmpty() &&
           waitUntil([this] { return connected.count() == 1; }, 2000);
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
