#pragma once

#include <QPixmap>
#include <array>

// The link-quality pictures, one per number of bars (0 to 5). Each is decoded when it
// is first shown, not at the start: a window that never sees a device never needs them.
class SignalPictures
{
public:
    const QPixmap& operator[](int bars);

private:
    std::array<QPixmap, 6> pictures;
};
