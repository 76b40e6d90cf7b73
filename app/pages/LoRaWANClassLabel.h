#pragma once

struct DeviceValues;
class QLabel;

// Shows the LoRaWAN class the device reports, on the pages of the models that have one.
void showLoRaWANClass(QLabel* label, const DeviceValues& values);
