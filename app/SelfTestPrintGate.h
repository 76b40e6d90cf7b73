#pragma once

#include <cstdint>

// Decides when a passed self test prints the product label: only once, and only
// after the device was seen running the test in this connection, so a device
// that merely reports an old "passed" state never prints.
class SelfTestPrintGate
{
public:
    enum SelfTestState : uint8_t
    {
        Running = 1,
        Passed = 2,
        Failed = 3
    };

    // Feeds one state report; true when the label must be printed now.
    bool Update(uint8_t selfTestState, uint8_t deviceType);
    bool armed() const { return selfTestPrintArmed; }

private:
    bool selfTestPrintArmed = false;
};
