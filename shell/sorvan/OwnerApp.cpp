/*
 * Loads the company's data into one object shared by the whole program and words a warning about
 * keys that disagree. The load first reads the older "Owner" values, then the "DaneFirmy" values
 * with the older ones or the present fields as defaults, and last compares the two sets. The
 * getters format whatever the fields hold at that moment, so a load has to come before them.
 */
#include "sorvan/OwnerApp.h"

#include "settings/RegKelt.h"

#include <QStringList>

// The object outlives each load, so a field that serves as its own default keeps its earlier value
// when the key is missing.
TOwnerApp &OwnerApp()
{
    static TOwnerApp owner;
    return owner;
}

QString TOwnerApp::LoadFromSettings(IRegKelt *Store, const std::function<QString(int)> &CityName)
{
    // The answer is the same empty text as for keys that agree, and the fields stay as they were.
    if (!Store)
        return QString();
    Store->Reload();
    const QString owner = QStringLiteral("Owner"), firm = QStringLiteral("DaneFirmy");
    // An older key that holds nothing disagrees with nothing, and a firm's
    // key that is not there takes the older one's value: a firm whose older
    // keys or town number were never written is not asked to correct them.
    // (A read of a key the store does not hold stores its default.)
    const auto stored = [&](const QString &key, const QString &path) {
        return Store->ReadString(key, QString(), path);
    };
    // The older values are read up front because they serve twice: as defaults for the newer keys
    // and as the other side of the comparison.
    const QString oldName = stored(QStringLiteral("Name"), owner);
    const QString oldCode = stored(QStringLiteral("Code"), owner);
    const QString oldCity = stored(QStringLiteral("Miasto"), owner);
    const QString oldNip = stored(QStringLiteral("NIP"), owner);
    const QString oldRegon = stored(QStringLiteral("Regon"), owner);
    const QString oldPhone = stored(QStringLiteral("OurPhone"), owner);
    const QString oldFax = stored(QStringLiteral("OurFax"), owner);
    const QString oldMail = stored(QStringLiteral("OurMail"), owner);

    // With "Pelna_nazwa" missing and an older name "ABC", Name becomes "ABC" and no difference is
    // reported; the placeholder appears when neither key gives a name.
    Name = Store->ReadString(QStringLiteral("Pelna_nazwa"),
                             oldName.isEmpty() ? QStringLiteral("Właściciel Nieznany") : oldName, firm);
    Street = Store->ReadString(QStringLiteral("Ulica"), Street, firm);
    AddressInfo = Store->ReadString(QStringLiteral("Address Info"),
                                    Store->ReadString(QStringLiteral("Address Info"), AddressInfo, owner), firm);
    const int city = Store->ReadInteger(QStringLiteral("Miasto"), 0, firm);
    // The town is stored as a number, and 0 stands for none. CityName is tested first because
    // calling an empty std::function throws; in either case the older town name is used instead.
    City = city > 0 && CityName ? CityName(city) : oldCity;
    // The default falls back in two steps: the older code, then the value the field already has.
    PostCode = Store->ReadString(QStringLiteral("Kod_poczt"), oldCode.isEmpty() ? PostCode : oldCode, firm);
    AddressInfo = Store->ReadString(QStringLiteral("Address Info"), Street, firm);
    Invitation = Store->ReadMemo(QStringLiteral("Zapraszamy"), Store->ReadMemo(QStringLiteral("Zapraszamy"), Invitation, owner),
                                 firm);
    NIP = Store->ReadString(QStringLiteral("NIP"), oldNip.isEmpty() ? NIP : oldNip, firm);
    REGON = Store->ReadString(QStringLiteral("REGON"), oldRegon, firm);
    Bank = Store->ReadString(QStringLiteral("Bank"), Bank, firm);
    Contact = Store->ReadMemo(QStringLiteral("Contact"), Contact, firm);
    Accounts = Store->ReadMemo(QStringLiteral("Konta"), Accounts, firm);
    Phone = Store->ReadString(QStringLiteral("OurPhone"), oldPhone.isEmpty() ? Phone : oldPhone, firm);
    Fax = Store->ReadString(QStringLiteral("OurFax"), oldFax.isEmpty() ? Fax : oldFax, firm);
    Mail = Store->ReadString(QStringLiteral("OurMail"), oldMail.isEmpty() ? Mail : oldMail, firm);

    // The comparison is exact, so "123-456" and "123456" differ. An empty older value never counts
    // as a difference.
    const auto differs = [](const QString &old, const QString &now) { return !old.isEmpty() && old != now; };
    QString differ;
    if (differs(oldName, Name))
        differ += QStringLiteral("\"Nazwa firmy\" (klucz \"Name\" i \"Pelna_nazwa\" muszą być takie same) ");
    if (differs(oldCode, PostCode))
        differ += QStringLiteral("\"Kod pocztowy firmy\" (klucz \"Kod_poczt\" i \"Code\" muszą być identyczne)");
    // Compared without regard to case, since the dictionary may write the town differently:
    // "Toruń" and "TORUŃ" agree. Without a town number City is the older value itself, so there is
    // nothing to compare.
    if (!oldCity.isEmpty() && city > 0 && City.toLower() != oldCity.toLower())
        differ += QStringLiteral("\"Miasto firmy\" ");
    if (differs(oldNip, NIP))
        differ += QStringLiteral("\r\"NIP firmy\" ");
    if (differs(oldRegon, REGON))
        differ += QStringLiteral("\"REGON firmy\" ");
    if (differs(oldPhone, Phone))
        differ += QStringLiteral("\"Telefon firmy\" ");
    if (differs(oldFax, Fax))
        differ += QStringLiteral("\"Faks firmy\" ");
    if (differs(oldMail, Mail))
        differ += QStringLiteral("\"Adres e-mail firmy\" ");
    // The empty answer tells the caller that there is nothing to warn about.
    if (differ.isEmpty())
        return QString();
    return QStringLiteral("Prosimy poprawić następujące pola w danych firmy:") + differ + QStringLiteral("\r") +
        QStringLiteral("Bez poprawienia powyższych niezgodności program może nieprawidłowo prezentować dane firmowe.");
}

// Removes hyphens from a copy and leaves other characters alone: "123-456-78-90" gives
// "1234567890".
QString TOwnerApp::GetNipDigits() const { return QString(NIP).remove(u'-'); }

QString TOwnerApp::GetNipRegonLine() const { return QStringLiteral("Nip: ") + NIP + QStringLiteral(" Regon: ") + REGON; }

QString TOwnerApp::GetAddressBlock(bool MultiLine) const
{
    QStringList parts;
    // The explicit QString gives the elements of the braced list one type, which the loop needs.
    // On one line the parts read like "Firma Długa 1 ,00-001 Toruń", with the comma directly
    // before the postcode.
    for (const QString &p : {Name, Street, QString(QStringLiteral(",") + PostCode), City, NIP, REGON})
        if (!p.isEmpty())
            parts << p;
    return parts.join(MultiLine ? QStringLiteral("\r") : QStringLiteral(" "));
}
