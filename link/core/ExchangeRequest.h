#pragma once

#include <QTypeInfo>
#include <cstdint>

enum RequestKind : int32_t
{
    ReadParameter = 0,
    Command = 1,
    WriteSettings = 2,
    WriteParameter = 3,
    Password = 4,
};

// Pseudo ids that ride in the request queue: the ends of a state read and of a
// settings read, and the value of the settings block request.
constexpr uint16_t StateEndMarker = 201;
constexpr uint16_t SettingsEndMarker = 202;
constexpr uint16_t SaveSettingsMarker = 203;

// One queued request: a parameter id, command code, password or marker, by kind.
struct ExchangeRequest
{
    uint16_t value;
    RequestKind kind;
    // Every copy sent may be answered: the answers beyond the first arrive late.
    uint16_t sends = 0;
};

// Kept inline in the request queue: a settings read queues a hundred of them,
// and as a list of pointers each would be an allocation of its own.
Q_DECLARE_TYPEINFO(ExchangeRequest, Q_PRIMITIVE_TYPE);
