#pragma once

#include <QString>

// A text a device sent, made safe to show: control characters (among them the
// escape that starts a terminal's commands) and backslashes become \xHH and \\,
// so a firmware text cannot retitle or clear the operator's terminal, break a
// report's line or a log's, and what was sent can still be read off.
namespace PrintableText {

QString escaped(const QString& text);

} // namespace PrintableText
