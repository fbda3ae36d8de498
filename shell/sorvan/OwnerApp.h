#pragma once
// TOwnerApp: the own company's data for printouts and windows, read from the
// settings store: the keys of "DaneFirmy", compared with the older keys of
// "Owner" that other programs of the firm still read. Fields that differ
// are named in one warning, so the firm mends them where they are kept.

#include <QString>
#include <functional>

class IRegKelt;

class TOwnerApp {
public:
    // Reads the company data; nothing without a store. Answers the warning
    // text (empty when the two sets of keys agree). CityName gives the name
    // of a town of the Miasta dictionary by its number.
    QString LoadFromSettings(IRegKelt *Store, const std::function<QString(int)> &CityName);

    QString Name, AddressInfo, Street, PostCode, City, Contact, Invitation, NIP, REGON, Bank, Accounts, Phone, Fax,
        Mail;

    // The NIP without "-".
    [[nodiscard]] QString GetNipDigits() const;
    // "Nip: " + NIP + " Regon: " + REGON.
    [[nodiscard]] QString GetNipRegonLine() const;
    // Name, street, "," + postcode, city, NIP and REGON, without the empty
    // ones, each on its line (MultiLine) or separated by blanks.
    [[nodiscard]] QString GetAddressBlock(bool MultiLine) const;
};

// The application's company data (one object for the run).
TOwnerApp &OwnerApp();
