#pragma once

#include <QObject>

// The receive side's framing, shown to the framer as bytes: packets, text lines,
// echo, false sync bytes, endless lines and the bootloader's ready line.
class FramerTest : public QObject
{
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
    void resetForgetsTheLine();
};
