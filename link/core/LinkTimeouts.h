#pragma once

// How long the link waits for each step, in milliseconds. The defaults are the
// device's; tests and soak runs scale them down, so that a lost answer or a
// silent bootloader does not cost them seconds of real time.
struct LinkTimeouts
{
    int answerMs = 4000;                // one transmission of a request
    int reconnectMs = 4000;             // from the restart into the bootloader to reopening
    int identificationMs = 100;         // from opening the port to identification
    int restartIdentificationMs = 2000; // the same after a restart, or in update mode
    // For the bootloader's ready line, and again from the file to its first
    // progress report: a bootloader erases its flash before it reports.
    int firmwareStartMs = 30000;
    int firmwareProgressMs = 5000; // between progress reports

    // Every wait multiplied by factor, none shorter than a millisecond.
    LinkTimeouts scaled(double factor) const
    {
        const auto scale = [factor](int ms) { return ms * factor < 1 ? 1 : int(ms * factor); };
        return {scale(answerMs),         scale(reconnectMs),
                scale(identificationMs), scale(restartIdentificationMs),
                scale(firmwareStartMs),  scale(firmwareProgressMs)};
    }
};
