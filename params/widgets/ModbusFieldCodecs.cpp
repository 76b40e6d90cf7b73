/*
 * Codecs for the Modbus, user-data and text fields. RegisterRequestCodec and PollEntryCodec each
 * own slot index of a packed list parameter: take unpacks the list, puts the widget's value into
 * that slot and packs the list again with stored. UserDataCodec and TextCodec convert through
 * UserData and TextParameter. MeterAddressCodec wraps another codec and acts only while the meter
 * type's text addressing matches forTexts, taking the type from the chooser on screen or, when
 * nothing is chosen there, from the stored parameter.
 */
#include "params/widgets/ModbusFieldCodecs.h"

#include "params/core/HubSettings.h"
#include "params/core/ModbusPageLists.h"
#include "params/core/StoredParameter.h"
#include "params/core/UserData.h"
#include "params/widgets/HB6ModbusDeviceWidget.h"
#include "params/widgets/PK28ModbusDeviceWidget.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Id of the stored meter type parameter, read when the type chooser shows no choice.
constexpr uint16_t MeterTypeId = 19;

} // namespace

void RegisterRequestCodec::show(QWidget* widget, const QByteArray& stored,
                                const DeviceValues&) const
{
    qobject_cast<PK28ModbusDeviceWidget*>(widget)->showRequest(
        ModbusRequests::unpackRegisterRequests(stored).value(index));
}

std::optional<QByteArray> RegisterRequestCodec::take(const QWidget* widget,
                                                     const QByteArray& stored,
                                                     const DeviceValues&) const
{
    auto requests = ModbusRequests::unpackRegisterRequests(stored);
    // The slot is written by index, so index must lie within the unpacked list.
    requests[index] = qobject_cast<const PK28ModbusDeviceWidget*>(widget)->request();
    return ModbusRequests::packRegisterRequests(stored, requests);
}

QVariant RegisterRequestCodec::shownState(const QWidget* widget) const
{
    // The widget's field texts form the state, so a change to any one of them counts as a change.
    return qobject_cast<const PK28ModbusDeviceWidget*>(widget)->shownFields();
}

void PollEntryCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    qobject_cast<HB6ModbusDeviceWidget*>(widget)->showEntry(
        ModbusRequests::unpackPollEntries(stored).value(index));
}

std::optional<QByteArray> PollEntryCodec::take(const QWidget* widget, const QByteArray& stored,
                                               const DeviceValues&) const
{
    auto entries = ModbusRequests::unpackPollEntries(stored);
    // Only this slot changes; the other entries come back from the unpacked stored bytes.
    entries[index] = qobject_cast<const HB6ModbusDeviceWidget*>(widget)->entry();
    return ModbusRequests::packPollEntries(stored, entries);
}

QVariant PollEntryCodec::shownState(const QWidget* widget) const
{
    return qobject_cast<const HB6ModbusDeviceWidget*>(widget)->shownFields();
}

void UserDataCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    qobject_cast<QLineEdit*>(widget)->setText(UserDataToString(TUserData::fromBytes(stored)));
}

std::optional<QByteArray> UserDataCodec::take(const QWidget* widget, const QByteArray& stored,
                                              const DeviceValues&) const
{
    // Only the parsed text makes the bytes, so the result's length is whatever toBytes gives, not
    // stored's size.
    Q_UNUSED(stored)
    return UserDataParse(qobject_cast<const QLineEdit*>(widget)->text()).toBytes();
}

QVariant UserDataCodec::shownState(const QWidget* widget) const
{
    return qobject_cast<const QLineEdit*>(widget)->text();
}

QString UserDataCodec::shownText(const QWidget*, const QByteArray& stored,
                                 const DeviceValues&) const
{
    return UserDataToString(TUserData::fromBytes(stored));
}

void TextCodec::show(QWidget* widget, const QByteArray& stored, const DeviceValues&) const
{
    qobject_cast<QLineEdit*>(widget)->setText(TextParameter::shown(stored));
}

std::optional<QByteArray> TextCodec::take(const QWidget* widget, const QByteArray& stored,
                                          const DeviceValues&) const
{
    const QString text = qobject_cast<const QLineEdit*>(widget)->text();
    // Both branches are given stored's size, so the text is stored within the parameter's current
    // width.
    return terminated ? TextParameter::storedTerminated(text, stored.size())
                      : TextParameter::stored(text, stored.size(), stored.size());
}

QVariant TextCodec::shownState(const QWidget* widget) const
{
    return qobject_cast<const QLineEdit*>(widget)->text();
}

QString TextCodec::shownText(const QWidget*, const QByteArray& stored, const DeviceValues&) const
{
    return TextParameter::shown(stored);
}

bool MeterAddressCodec::textAddressedMeter(const QComboBox* meterTypeBox,
                                           const DeviceValues& values)
{
    // The chooser on screen wins over the stored type, so switching the type before saving already
    // changes which address codec is active.
    const int type =
        meterTypeBox->currentIndex() >= 0
            ? meterTypeBox->currentData().toInt()
            : int(StoredParameter::decode(StoredParameter::bytes(values, MeterTypeId), false));
    return type == ModbusPageLists::TextAddressedMeter;
}

bool MeterAddressCodec::active(const DeviceValues& values) const
{
    // With forTexts true the codec acts only while the type equals TextAddressedMeter, and with
    // false only while it does not.
    return textAddressedMeter(meterType, values) == forTexts;
}

void MeterAddressCodec::show(QWidget* widget, const QByteArray& stored,
                             const DeviceValues& values) const
{
    // When inactive, the widget is left exactly as it was.
    if (active(values))
        field.show(widget, stored, values);
}

std::optional<QByteArray> MeterAddressCodec::take(const QWidget* widget, const QByteArray& stored,
                                                  const DeviceValues& values) const
{
    // An inactive codec returns stored unchanged, so the address set the meter does not use keeps
    // its bytes.
    return active(values) ? field.take(widget, stored, values) : stored;
}

QVariant MeterAddressCodec::shownState(const QWidget* widget) const
{
    // The state is reported whether or not the codec is active.
    return field.shownState(widget);
}

// The set the meter type does not use is not what the edit shows.
QString MeterAddressCodec::shownText(const QWidget* widget, const QByteArray& stored,
                                     const DeviceValues& values) const
{
    return active(values) ? field.shownText(widget, stored, values)
                          : FieldCodec::shownText(widget, stored, values);
}
