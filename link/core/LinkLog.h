#pragma once

#include <QByteArray>
#include <QLoggingCategory>

// The link's protocol trace. Switch it off with QT_LOGGING_RULES="quelt.link.debug=false"
// (or QLoggingCategory::setFilterRules); it goes to the Qt message handler,
// never to standard output.
Q_DECLARE_LOGGING_CATEGORY(linkLog)

namespace LinkLog {

// Bytes from the line as they may be logged: the values of key parameters and
// passwords inside any packet found in them are replaced by '*', and so are a
// settings block's records, which carry every key of the device.
QByteArray maskSecrets(QByteArray bytes);

// The same with the parameters `hidden` names in place of the keys.
QByteArray maskParameters(QByteArray bytes, bool (*hidden)(uint16_t id));

// Whether a parameter holds a key that must not be logged in clear.
bool isSecretParameter(uint16_t id);

} // namespace LinkLog
