#pragma once

#include <QString>

// Prints the product label of the connected device after its self test passed.
// The production line supplies it; without one the window prints nothing.
class SelfTestLabelPrinter
{
public:
    virtual ~SelfTestLabelPrinter() = default;
    virtual void PrintProductLabel(const QString& qrText) = 0;
};
