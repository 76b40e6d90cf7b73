#pragma once

#include <QString>

// How the answers of the test firmware are read. The firmware writes free text,
// sometimes with CR LF line ends or blanks after a label; only what these rules
// accept is taken for a confirmation or an identity.
namespace DeviceAnswers {

// True only when the "Device info set" line ends in the one word "ok" after its
// heading ("Device info set: ok"). An error text that holds the letters inside a
// word ("token", "broken") or "not ok" is a failed key write.
bool keyWriteConfirmed(const QString& answer);

// The line that holds `label`, without its line end and surrounding blanks;
// empty when no line holds it.
QString lineWith(const QString& answer, const QString& label);

// True only when the self-test's verdict line is exactly "Test result: ok" once
// trimmed: "ok=2 failed=3 (radio, flash)" holds the words but is no pass.
bool selfTestPassed(const QString& answer);

// The text after `label` up to the end of its line, without surrounding blanks;
// empty when the label is missing.
QString valueAfter(const QString& answer, const QString& label);

// Exactly 16 hexadecimal digits: a DevEUI or an MCU identifier.
bool isEui(const QString& text);

// The device information below the "Device info" heading line, with LF line ends.
QString deviceInformation(const QString& answer);

} // namespace DeviceAnswers
