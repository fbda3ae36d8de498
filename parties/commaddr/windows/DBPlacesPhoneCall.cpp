/*
 * Dials a contact's number with the prefixes of the station's telephony location. DialContact
 * reads the location from the registry, lets the user choose when there are two numbers, has
 * ComposeDialAddress build the address and gives it to MakeCall, which passes it to the telephony
 * service. The place itself is held in a function-level static between registration and release.
 */
#include "parties/commaddr/windows/DBPlacesPhoneCall.h"

#include "parties/commaddr/Telephony.h"
#include "parties/commaddr/windows/EShowPhoneNumber.h"

#include "services/ApplicationSupport.h"
#include "services/ScreenApplication.h"
#include "settings/RegistryWin.h"

#include <QApplication>

using namespace Qt::StringLiterals;

const QString TelephonyLocationsKey = u"Software\\Tarnik\\Telephony\\Locations"_s;

namespace {

std::shared_ptr<TDBPlacesPhoneCall> &phoneCall()
{
    static std::shared_ptr<TDBPlacesPhoneCall> place;
    return place;
}

// Works on its own copy and removes every occurrence of each listed character.
QString without(QString text, const QString &characters)
{
    for (QChar c : characters)
        text.remove(c);
    return text;
}

// A contact list marks a missing medium with AbsentNumber, so a text that is not empty may still
// mean no number.
bool present(const QString &number) { return !number.isEmpty() && number != TDBPlacesPhoneCall::AbsentNumber; }

}   // namespace

TDialComposition ComposeDialAddress(const QString &Number, bool Mobile, const QString &Outside,
                                    const QString &LongDistance, QString &Address)
{
    if (Mobile) {
        // Taking the last 9 characters drops a country code: "+48 601-234-567" with the prefix "0"
        // becomes "0601234567".
        Address = LongDistance + without(Number, u" +-"_s).right(9);
        return TDialComposition::Address;
    }
    const QString number = without(Number, u" -"_s);
    // Address is left as it was when the number is refused.
    if (number.size() < 7)
        return TDialComposition::TooShort;
    if (number.size() == 7) {
        Address = Outside + number;
        return TDialComposition::Address;
    }
    const int close = number.indexOf(u')');
    // For "(58) 123-45-67" the number is now "(58)1234567" and the area "58". With the outside
    // prefix "0" the address is "0581234567".
    const QString area = close < 0 ? QString() : without(number.left(close + 1), u"()+"_s);
    Address = Outside + area + number.right(7);
    return TDialComposition::Address;
}

long TDBPlacesPhoneCall::MakeCall(const QString &Address, const QString &, const QString &CalledParty,
                                  const QString &, bool ShowErrors)
{
    // An empty address is passed on empty, without "tel:", so the telephony does not get a bare
    // scheme.
    const long result = Telephony()->RequestMakeCall(Address.isEmpty() ? QString() : u"tel:"_s + Address, CalledParty);
    if (result == tcOk) {
        QApplication::beep();
        return result;
    }
    // Without ShowErrors the caller learns of a failure only from the result code.
    if (ShowErrors)
        ScreenMessage(result == tcInvalidAddress ? u" The phone number is not valid."_s
                          : result == tcNoDialler
                          ? u" No Windows Telephony dialing application is running and none could be started."_s
                          : u" Unknown error."_s);
    return result;
}

int TDBPlacesPhoneCall::ShowPhoneNumberDialog(const QString &FirstKey, const QString &SecondKey, const QString &Number,
                                              const QString &Description)
{
    return ShowPhoneNumber(FirstKey, SecondKey, Number, Description);
}

long TDBPlacesPhoneCall::DialContact(const QString &Telephone, const QString &Mobile, const QString &ContactName)
{
    IRegistryWin *registry = RegistryWin();
    // A missing value reads as "0" and text that is not a number converts to 0, so both stop at
    // the check below, as locations count from 1.
    const int location = registry->ReadString(HKEY_CURRENT_USER, TelephonyLocationsKey, u"CurrentID"_s, u"0"_s, false)
                             .trimmed()
                             .toInt();
    if (location < 1)
        return 0;
    const QString key = TelephonyLocationsKey + u"\\Location%1"_s.arg(location);
    const QString outside = registry->ReadString(HKEY_CURRENT_USER, key, u"OutsideAccess"_s, QString(), false).trimmed();
    const QString longDistance =
        registry->ReadString(HKEY_CURRENT_USER, key, u"LongDistanceAccess"_s, QString(), false).trimmed();
    const bool telephone = present(Telephone), mobile = present(Mobile);
    // Settles the case of a single number; the dialog decides only when both are there.
    bool useMobile = mobile && !telephone;
    if (telephone && mobile) {
        int index = 0;
        // The choices are in the order telephone, GSM, so index 1 means the mobile number. A
        // negative answer is a cancel.
        if (Screen().ValueDialogs().ExecuteRadioChoiceList(
                u"Wybierz numer telefonu"_s, {u"Telefon: "_s + Telephone, u"GSM: "_s + Mobile}, index) < 0)
            return 0;
        useMobile = index == 1;
    }
    QString address;
    if (!telephone && !mobile) {
        ScreenMessage(u"Brak numeru telefonu"_s);
    } else if (ComposeDialAddress(useMobile ? Mobile : Telephone, useMobile, outside, longDistance, address) ==
               TDialComposition::TooShort) {
        ScreenMessage(u"Błędnie wprowadzny numer telefonu."_s);
        return 0;
    }
    IApplicationSupport *support = ApplicationSupport();
    // Called with ShowErrors off, so MakeCall adds no message of its own.
    return MakeCall(address, support ? support->GetTitle() : QString(), ContactName, QString(), false);
}

// Null before registration and after release; the static pointer keeps the ownership.
TDBPlacesPhoneCall *PlacePhoneCall() { return phoneCall().get(); }

void RegisterPlacePhoneCall() { phoneCall() = CreatePlace<TDBPlacesPhoneCall>(); }

void ReleasePlacePhoneCall() { phoneCall().reset(); }
