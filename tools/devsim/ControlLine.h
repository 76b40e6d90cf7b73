#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// One line of the simulator's standard input, which lets a test or a person
// steer the running device: "silent on", "silent off", "set ID HEX",
// "get ID", "debug TEXT", "quit".
struct ControlLine
{
    enum Kind
    {
        Invalid,
        SilentOn,
        SilentOff,
        SetValue,
        GetValue,
        Debug,
        Quit
    };

    Kind kind = Invalid;
    uint16_t id = 0;  // SetValue, GetValue
    QByteArray bytes; // SetValue
    QString text;     // Debug
    QString error;    // Invalid: what is wrong with the line

    static ControlLine parse(const QString& line);
};
