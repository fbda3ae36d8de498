#pragma once
// TDBPlacesPhoneCall: dialling a contact's number. The number is composed
// with the prefixes of the station's telephony location (the outside line
// and the long-distance prefix, kept in the station settings under
// TelephonyLocationsKey) and handed to the desktop as a "tel:" address
// through the program's telephony (commaddr/Telephony.h), which tells the
// user when no dialling program is set up.

#include "bases/DBPlaces.h"

// The station's telephony locations: "CurrentID" (a number from 1) under
// this key, and "OutsideAccess" and "LongDistanceAccess" under
// "<key>\Location<id>".
extern const QString TelephonyLocationsKey;

// What ComposeDialAddress made of a number.
enum class TDialComposition { Address, TooShort };

// The address to dial: a mobile number loses blanks, "+" and "-" and is
// LongDistance followed by its last 9 characters; a telephone number loses
// blanks and "-", is refused below 7 characters, is Outside followed by the
// number at exactly 7, and otherwise Outside, the area code written before
// the first ")" (without "(", ")" and "+") and the last 7 characters.
TDialComposition ComposeDialAddress(const QString &Number, bool Mobile, const QString &Outside,
                                    const QString &LongDistance, QString &Address);

class TDBPlacesPhoneCall : public TDBPlaces {
    Q_OBJECT
public:
    // The number written where a contact list has none (a missing medium).
    static inline const QString AbsentNumber = QString(QChar(255));

    // Hands "tel:" + Address to the telephony; CalledParty names whom the
    // call goes to (Comment is not passed on). With ShowErrors a failure is
    // told in words. The telephony's result code (0: handed over).
    long MakeCall(const QString &Address, const QString &ApplicationName, const QString &CalledParty,
                  const QString &Comment, bool ShowErrors);
    // The telephone-number dialog; its answer (0, 1 or 2).
    int ShowPhoneNumberDialog(const QString &FirstKey, const QString &SecondKey, const QString &Number,
                              const QString &Description);
    // Dials the telephone or the mobile number (the user chooses when both
    // are there); 0 without a telephony location, after a cancel or for a
    // too short number, else MakeCall's result.
    long DialContact(const QString &Telephone, const QString &Mobile, const QString &ContactName);
};

// The place of the run (nullptr until registered).
TDBPlacesPhoneCall *PlacePhoneCall();
void RegisterPlacePhoneCall();
void ReleasePlacePhoneCall();
