#pragma once

#include <optional>

// What the firmware progress window does with one progress value from the
// link: 0..100 move the bar, negative values (a failure, or the restarted
// device waiting for its file) leave it where it was. The user may close the
// window only when the update has ended: at 100 % or on a negative value.
struct FirmwareProgressStep
{
    std::optional<int> barValue;
    bool okEnabled = false;

    static FirmwareProgressStep of(int percentage)
    {
        FirmwareProgressStep step;
        if (percentage >= 0 && percentage <= 100)
            step.barValue = percentage;
        step.okEnabled = percentage < 0 || percentage == 100;
        return step;
    }
};
