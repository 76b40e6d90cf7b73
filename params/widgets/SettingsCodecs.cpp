#include "params/widgets/SettingsCodecs.h"

#include "params/core/ParameterIds.h"

namespace SettingsCodecs {

const ComboDataCodec commonBox(ComboDataCodec::Missing::ClearSelection);
const ComboDataCodec box(ComboDataCodec::Missing::KeepSelection);
const ComboDataCodec signedBox(ComboDataCodec::Missing::KeepSelection, true);
const CheckCodec check;
const CheckCodec checkWhenSet(CheckCodec::Checked::WhenNotZero);
const DecimalEditCodec decimalEdit;
const SpinCodec spin;
const ScaledSpinCodec hundredths(100);
// The LED voltage is measured in volts; a correction steps at most 126 of them
// and only once the supply is up.
const CorrectionEditCodec voltageCorrection(StateId::InputVoltage, 160, 126);
const UserDataCodec userData;
const TextCodec terminatedText(true);
const TextCodec addressText(false);

const RegisterRequestCodec& registerRequest(int index)
{
    static const RegisterRequestCodec codecs[] = {RegisterRequestCodec(0), RegisterRequestCodec(1),
                                                  RegisterRequestCodec(2), RegisterRequestCodec(3),
                                                  RegisterRequestCodec(4), RegisterRequestCodec(5)};
    return codecs[index];
}

const PollEntryCodec& pollEntry(int index)
{
    static const PollEntryCodec codecs[] = {PollEntryCodec(0), PollEntryCodec(1), PollEntryCodec(2),
                                            PollEntryCodec(3), PollEntryCodec(4), PollEntryCodec(5),
                                            PollEntryCodec(6), PollEntryCodec(7), PollEntryCodec(8),
                                            PollEntryCodec(9)};
    return codecs[index];
}

const BitsCodec& band(int index)
{
    static const BitsCodec codecs[] = {BitsCodec(1u << 0), BitsCodec(1u << 1), BitsCodec(1u << 2),
                                       BitsCodec(1u << 3), BitsCodec(1u << 4), BitsCodec(1u << 5)};
    return codecs[index];
}

} // namespace SettingsCodecs
