#pragma once

#include "params/widgets/FieldCodecs.h"
#include "params/widgets/ModbusFieldCodecs.h"

// The codecs the settings pages bind their fields with: one instance per field kind,
// shared by every page.
namespace SettingsCodecs {

// The common LoRaWAN page's boxes: a number no item carries clears the selection.
extern const ComboDataCodec commonBox;
// A model page's boxes keep their selection for a number no item carries.
extern const ComboDataCodec box;
// The same for signed numbers: limits below zero and time zones west of UTC.
extern const ComboDataCodec signedBox;
extern const CheckCodec check;        // checked for 1
extern const CheckCodec checkWhenSet; // checked for any value but 0
extern const DecimalEditCodec decimalEdit;
extern const SpinCodec spin;
extern const ScaledSpinCodec hundredths;
// The DLX-1's LED voltage, typed as the volts it should read.
extern const CorrectionEditCodec voltageCorrection;
extern const UserDataCodec userData;
extern const TextCodec terminatedText; // the hubs' texts
extern const TextCodec addressText;    // the PK-28's text meter addresses

const RegisterRequestCodec& registerRequest(int index);
const PollEntryCodec& pollEntry(int index);
// The check box of LTE band `index` in the HB-6's band mask.
const BitsCodec& band(int index);

} // namespace SettingsCodecs
