#pragma once
// Placing calls and opening communication addresses. There is no telephony
// service here: ITelephony stands in for it. Its desktop implementation
// takes the station's country and area code from two station settings and
// places a call by handing a "tel:" address to the desktop through the
// screen service, or tells the user that the station has no program that
// dials. Web and mail addresses go to the desktop as http(s) and mailto
// addresses; nothing else is handed over.
//
// Main thread only; the call history and the globals are not guarded.

#include "parties/commaddr/TelList.h"
#include "services/ServiceRegistry.h"

#include <QString>
#include <functional>
#include <memory>

// Result codes of ITelephony::RequestMakeCall (0: the call was handed over).
enum : long {
    tcOk = 0,
    tcNoDialler = -2,        // no program on the station dials "tel:" addresses
    tcInvalidAddress = -4,   // the number holds no digits to dial
};

class ITelephony {
public:
    virtual ~ITelephony() = default;
    // The station's country calling code and area code; false when unknown.
    virtual bool GetLocationInfo(QString &CountryCode, QString &AreaCode) = 0;
    // Places a call to a "tel:" address (empty: the user gives the number);
    // CalledParty names whom the call goes to. Answers a code of the enum above.
    virtual long RequestMakeCall(const QString &TelAddress, const QString &CalledParty) = 0;
};

// The desktop's stand-in. The station settings are the values "CountryCode"
// and "AreaCode" of TelephonySettingsKey ("48" and "58" when missing).
class TDesktopTelephony : public ITelephony {
public:
    bool GetLocationInfo(QString &CountryCode, QString &AreaCode) override;
    long RequestMakeCall(const QString &TelAddress, const QString &CalledParty) override;

    // Whether a program of the desktop opens "tel:" addresses; by default
    // asks xdg-mime. Tests replace it.
    std::function<bool()> HasDialler;
};

// The station settings key of the telephony values.
extern const QString TelephonySettingsKey;

// The program's telephony (a TDesktopTelephony, made on first use);
// Services::Install<ITelephony> replaces it (nullptr: made again on the next
// use).
ITelephony *Telephony();

// Sets DefaultCountryCode "48" and DefaultAreaCode "58", then the station's
// codes when the telephony knows them.
void ReadTapiLocation();
// The start-up of the telephone routines: the location and the call history
// (the address-kind icons are made by the windows on first use).
void StartTelephony();

// The "tel:" address of a number as TPimAddrFmt reads it for storing (a
// number without a country takes DefaultCountryCode, a short one also
// DefaultAreaCode), with its extension as ";ext="; empty when the number has
// no digits.
QString TelAddressOf(const QString &Number);

// The address handed to the desktop for an entry of the kind (mailto for
// e-mail, http(s) for a web page, "http://" put before a value without a
// scheme), its parts percent-encoded; false when the value is no address of
// an allowed scheme (http, https, mailto).
bool DesktopAddressOf(int Kind, const QString &Value, QString &Address);
// The value's desktop address (DesktopAddressOf) handed to the desktop's
// "open"; a value of no allowed scheme is refused and a failed open told, each
// with a message. True when the desktop took the address.
bool OpenContactAddress(int Kind, const QString &Value);

// Places a call to the number (empty: asks for one); a failure beeps. The
// result code of the request.
long DialNumber(const QString &Number, const QString &Caption);
// Lets pending events run, then a call with no number: "Nowa rozmowa telefoniczna".
long StartNewCall();

// The last five entries executed, "owner;label=value", oldest first, kept in
// the station settings (key CallHistoryKey, value "HistoryPhoneList").
TTelList &CallHistory();
extern const QString CallHistoryKey;
// Reads the history from the station settings (empty when it cannot be read)
// and writes it back; ExecuteAddressEntry writes after each change.
void ReadCallHistory();
void WriteCallHistory();

// Acts on entry Index of the list: dials a telephone or mobile number, opens
// a web page or a mail address on the desktop (refused with a message when
// the value is no such address), does nothing for a fax; then records the
// entry in the call history. An index outside the list does nothing.
void ExecuteAddressEntry(int Index, const QString &Owner, const TTelList &List);
// Menu tags: 2000..2004 the history's entries (no owner), 1000..1004 the
// list's entries, any other value the list index itself.
void ExecutePhoneCommand(int Tag, const QString &Owner, const TTelList &List);

// Menu tags of the phone and history items.
enum : int {
    PhoneListTag = 1000,
    HistoryListTag = 2000,
    HistoryMenuTag = 999,
    CallHistorySize = 5,
};
