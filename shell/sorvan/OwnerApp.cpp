#include "sorvan/OwnerApp.h"

#include "settings/RegKelt.h"

#include <QStringList>

TOwnerApp &OwnerApp()
{
    static TOwnerApp owner;
    return owner;
}

QString TOwnerApp::LoadFromSettings(IRegKelt *Store, const std::function<QString(int)> &CityName)
{
    if (!Store)
        return QString();
    Store->Reload();
    const QString owner = QStringLiteral("Owner"), firm = QStringLiteral("DaneFirmy");
    Name = QStringLiteral("Właściciel Nieznany");
    const QString oldName = Store->ReadString(QStringLiteral("Name"), Name, owner);
    const QString oldAddress = Store->ReadString(QStringLiteral("Address"), AddressInfo, owner);
    const QString oldCode = Store->ReadString(QStringLiteral("Code"), PostCode, owner);
    const QString oldCity = Store->ReadString(QStringLiteral("Miasto"), City, owner);
    const QString oldInvitation = Store->ReadMemo(QStringLiteral("Zapraszamy"), Invitation, owner);
    const QString oldNip = Store->ReadString(QStringLiteral("NIP"), NIP, owner);
    const QString oldRegon = Store->ReadString(QStringLiteral("Regon"), REGON, owner);
    const QString oldPhone = Store->ReadString(QStringLiteral("OurPhone"), Phone, owner);
    const QString oldFax = Store->ReadString(QStringLiteral("OurFax"), Fax, owner);
    const QString oldMail = Store->ReadString(QStringLiteral("OurMail"), Mail, owner);
    Q_UNUSED(oldAddress);
    Q_UNUSED(oldInvitation);

    Name = Store->ReadString(QStringLiteral("Pelna_nazwa"), Name, firm);
    Street = Store->ReadString(QStringLiteral("Ulica"), Street, firm);
    AddressInfo = Store->ReadString(QStringLiteral("Address Info"),
                                    Store->ReadString(QStringLiteral("Address Info"), AddressInfo, owner), firm);
    const int city = Store->ReadInteger(QStringLiteral("Miasto"), 0, firm);
    City = CityName ? CityName(city) : QString();
    PostCode = Store->ReadString(QStringLiteral("Kod_poczt"), PostCode, firm);
    AddressInfo = Store->ReadString(QStringLiteral("Address Info"), Street, firm);
    Invitation = Store->ReadMemo(QStringLiteral("Zapraszamy"), Invitation, firm);
    NIP = Store->ReadString(QStringLiteral("NIP"), NIP, firm);
    REGON.clear();
    REGON = Store->ReadString(QStringLiteral("REGON"), REGON, firm);
    Bank = Store->ReadString(QStringLiteral("Bank"), Bank, firm);
    Contact = Store->ReadMemo(QStringLiteral("Contact"), Contact, firm);
    Accounts = Store->ReadMemo(QStringLiteral("Konta"), Accounts, firm);
    Phone = Store->ReadString(QStringLiteral("OurPhone"), Phone, firm);
    Fax = Store->ReadString(QStringLiteral("OurFax"), Fax, firm);
    Mail = Store->ReadString(QStringLiteral("OurMail"), Mail, firm);

    QString differ;
    if (Name != oldName)
        differ += QStringLiteral("\"Nazwa firmy\" (klucz \"Name\" i \"Pelna_nazwa\" muszą być takie same) ");
    if (PostCode != oldCode)
        differ += QStringLiteral("\"Kod pocztowy firmy\" (klucz \"Kod_poczt\" i \"Code\" muszą być identyczne)");
    if (City.toLower() != oldCity.toLower())
        differ += QStringLiteral("\"Miasto firmy\" ");
    if (NIP != oldNip)
        differ += QStringLiteral("\r\"NIP firmy\" ");
    if (REGON != oldRegon)
        differ += QStringLiteral("\"REGON firmy\" ");
    if (Phone != oldPhone)
        differ += QStringLiteral("\"Telefon firmy\" ");
    if (Fax != oldFax)
        differ += QStringLiteral("\"Faks firmy\" ");
    if (Mail != oldMail)
        differ += QStringLiteral("\"Adres e-mail firmy\" ");
    if (differ.isEmpty())
        return QString();
    return QStringLiteral("Prosimy poprawić następujące pola w danych firmy:") + differ + QStringLiteral("\r") +
        QStringLiteral("Bez poprawienia powyższych niezgodności program może nieprawidłowo prezentować dane firmowe.");
}

QString TOwnerApp::GetNipDigits() const { return QString(NIP).remove(u'-'); }

QString TOwnerApp::GetNipRegonLine() const { return QStringLiteral("Nip: ") + NIP + QStringLiteral(" Regon: ") + REGON; }

QString TOwnerApp::GetAddressBlock(bool MultiLine) const
{
    QStringList parts;
    for (const QString &p : {Name, Street, QString(QStringLiteral(",") + PostCode), City, NIP, REGON})
        if (!p.isEmpty())
            parts << p;
    return parts.join(MultiLine ? QStringLiteral("\r") : QStringLiteral(" "));
}
