/*
 * Refills the two shared records that printouts read. The station record takes the settings first
 * and then lets registry values that are not empty replace them; the company record is copied from
 * the given TOwnerApp, which therefore must be loaded before. Station fields without a setting
 * keep their last value when the registry has none.
 */
#include "sorvan/OwnerInfo.h"

#include "settings/RegKelt.h"
#include "settings/RegistryWin.h"
#include "sorvan/OwnerApp.h"

// The reference stays valid for the run, but a later CopyOwnerInfo changes the contents behind it.
TOwnerInfo &OwnerInfo()
{
    static TOwnerInfo info;
    return info;
}

TSorvanInfo &SorvanInfo()
{
    static TSorvanInfo info;
    return info;
}

void CopyOwnerInfo(IRegKelt *Store, IRegistryWin *Registry, const TOwnerApp &Owner, TDateTime Today)
{
    // Leaves both records untouched, Before included.
    if (!Store)
        return;
    Store->Reload();
    const auto read = [Registry](const QString &key, const QString &name) {
        // Without a registry every read is empty: the payroll fields are emptied, while replace
        // changes nothing.
        return Registry ? Registry->ReadString(HKEY_CURRENT_USER, key, name, QString(), false) : QString();
    };
    const auto own = [&read](const QString &name) { return read(SorvanInfoKey, name); };
    const auto replace = [&own](QString &field, const QString &name) {
        const QString value = own(name);
        if (!value.isEmpty())
            field = value;
    };

    TSorvanInfo &s = SorvanInfo();
    // Must run before the replace calls, which overwrite these fields. The values are matched by
    // position, so the list has to keep the order of Previous. After the first call Before is
    // empty.
    s.Before = {s.FullName, s.ShortName, s.Country,  s.Voivodeship, s.District,   s.Commune,
                s.Street,   s.HouseNo,   s.FlatNo,   s.Locality,    s.PostCode,   s.PostOffice};
    s.SystemName = Store->ReadString(QStringLiteral("Nazwa systemu"), QString());
    s.Place = Store->ReadString(QStringLiteral("Place"), QString());
    s.Date = Store->ReadDate(QStringLiteral("Date"), Today);
    s.TagColor = Store->ReadInteger(QStringLiteral("TagColor"), 255);
    s.BranchNo = Store->ReadInteger(QStringLiteral("Oddzial"), 0);

    // Assigned directly rather than through replace, so a missing value clears what the last call
    // stored.
    s.PayrollPlace = read(PayrollInfoKey, QStringLiteral("Miejsce wystawienia"));
    s.PayrollBranchName = read(PayrollInfoKey, QStringLiteral("Oddzial"));
    s.PayrollBranchAddress = read(PayrollInfoKey, QStringLiteral("Adres oddzialu"));

    // Follows the reading of the setting, so the registry wins: setting "A" with registry "B"
    // gives "B", and with an empty registry value it stays "A".
    replace(s.Place, QStringLiteral("Miejsce wystawienia"));
    replace(s.FullName, QStringLiteral("PelnaNazwa"));
    replace(s.ShortName, QStringLiteral("NazwaSkrocona"));
    replace(s.WorkPlace, QStringLiteral("MiejsceWykonywaniaPracy"));
    replace(s.REGON, QStringLiteral("REGON"));
    replace(s.BranchName, QStringLiteral("Oddzial"));
    replace(s.BranchAddress, QStringLiteral("Adres oddzialu"));
    replace(s.Representative, QStringLiteral("ReprezentantFirmy"));
    replace(s.Country, QStringLiteral("Kraj"));
    replace(s.Voivodeship, QStringLiteral("Wojewodztwo"));
    replace(s.District, QStringLiteral("Powiat"));
    replace(s.Commune, QStringLiteral("Gmina"));
    replace(s.Street, QStringLiteral("Ulica"));
    replace(s.HouseNo, QStringLiteral("NrDomu"));
    replace(s.FlatNo, QStringLiteral("NrLokalu"));
    replace(s.Locality, QStringLiteral("Miejscowosc"));
    replace(s.PostCode, QStringLiteral("KodPocztowy"));
    replace(s.PostOffice, QStringLiteral("Poczta"));
    replace(s.LabourCourt, QStringLiteral("SadPracy"));

    TOwnerInfo &o = OwnerInfo();
    // Also matched by position: the fields are all strings, so a changed order would compile and
    // mix them up.
    o = {Owner.Name,   Owner.AddressInfo, Owner.Street, Owner.PostCode, Owner.City,  Owner.Contact, Owner.Invitation,
         Owner.NIP,    Owner.Bank,        Owner.Accounts, Owner.Phone,  Owner.Fax,   Owner.Mail};
    // Must follow the copy above, which resets the name; once the registry value is emptied, the
    // name from Owner returns at the next call.
    replace(o.Name, QStringLiteral("NazwaFirmy"));
}
