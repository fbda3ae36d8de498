#pragma once
// The company and station records that printouts read: TOwnerInfo (the own
// company's data as the settings give it) and TSorvanInfo (the system's
// name, the place of issue, the working date, the branch and the station's
// company data kept in the station registry by this program and by the
// payroll program). CopyOwnerInfo fills both at start-up and on every
// session refresh.

#include "core/DateTime.h"

#include <QString>

class IRegKelt;
class IRegistryWin;
class TOwnerApp;

struct TOwnerInfo {
    QString Name, AddressInfo, Street, PostCode, City, Contact, Invitation, NIP, Bank, Accounts, Phone, Fax, Mail;
};

struct TSorvanInfo {
    QString SystemName;
    QString PayrollPlace;   // the payroll program's "Miejsce wystawienia"
    QString Place;
    qint32 Reserved1 = 0;   // kept for the modules that use it
    TDateTime Date = 0;
    int TagColor = 255;
    qint32 Reserved2 = 0;   // kept for the modules that use it
    int BranchNo = 0;
    QString PayrollBranchName, PayrollBranchAddress;
    QString FullName, ShortName, WorkPlace, REGON, BranchName, BranchAddress, Representative, Country, Voivodeship,
        District, Commune, Street, HouseNo, FlatNo, Locality, PostCode, PostOffice, LabourCourt;
    // What full name, short name, country, voivodeship, district, commune,
    // street, house number, flat number, locality, postcode and post office
    // were before the last reading.
    struct Previous {
        QString FullName, ShortName, Country, Voivodeship, District, Commune, Street, HouseNo, FlatNo, Locality,
            PostCode, PostOffice;
    } Before;
};

// The station registry keys of this program and of the payroll program.
inline const QString SorvanInfoKey = QStringLiteral("Software\\Tarnik\\Info");
inline const QString PayrollInfoKey = QStringLiteral("Software\\Welmar\\Info");

// The records of the run.
TOwnerInfo &OwnerInfo();
TSorvanInfo &SorvanInfo();

// Fills the two records; nothing without a settings store. A registry value
// replaces a setting or the record's last value only when it is not empty;
// the payroll program's values have no other source. Today is the working
// date when the settings have none.
void CopyOwnerInfo(IRegKelt *Store, IRegistryWin *Registry, const TOwnerApp &Owner, TDateTime Today);
