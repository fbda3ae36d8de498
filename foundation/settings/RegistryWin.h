#pragma once
// The station's registry: string values under keys of a root
// ("\Software\Tarnik\..."), kept in the station settings file StationSettingsFileName()
// in the user's configuration folder of the program, one ini section per key
// ("HKEY_CURRENT_USER\Software\Tarnik\Drukarka"), names compared without
// regard to case. Every call reads the file afresh, and a write rewrites it
// whole under a lock file, so two programs of one station see each other's
// values. Values keep line breaks and blanks (quoted and escaped in the file
// when they have any).
//
// Also: the readers of ini text held in memory and of registry keys read as
// ini files.

#include "services/ServiceRegistry.h"
#include "core/Variant.h"

#include <QString>
#include <QStringList>
#include <memory>

// Roots of the registry.
enum TRegRootKey : unsigned {
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
};

class IRegistryWin {
public:
    virtual ~IRegistryWin() = default;
    // The string value ValueName of the key (empty when the key or the value
    // is missing); with WriteDefault, a missing or empty value is written as
    // Default. An empty result gives Default.
    virtual QString ReadString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName,
                               const QString &Default, bool WriteDefault) = 0;
    // Writes the value, creating the key; a file that cannot be written
    // writes nothing and reports nothing (the failure is logged).
    virtual void WriteString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName,
                             const QString &Value) = 0;
};

class TRegistryWin : public IRegistryWin {
public:
    QString ReadString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName, const QString &Default,
                       bool WriteDefault) override;
    void WriteString(TRegRootKey RootKey, const QString &KeyPath, const QString &ValueName,
                     const QString &Value) override;
};

// The accessor of the run (a TRegistryWin, made on first use);
// Services::Install<IRegistryWin> replaces it (nullptr: made again on the next use).
IRegistryWin *RegistryWin();

// The station settings file: "station.ini" in the user's configuration
// folder of the program.
QString StationSettingsFileName();

// Dest takes the "name=value" lines of Section of the ini text Lines.
void ReadIniSectionValues(const QStringList &Lines, const QString &Section, QStringList &Dest);

// Kinds of ReadRegistryValue.
enum : int {
    rvSmallint = 2,
    rvInteger = 3,
    rvSingle = 4,
    rvDouble = 5,
    rvCurrency = 6,
    rvDate = 7,
    rvDateTime = -7,
    rvBoolean = 11,
    rvString = 256,
};
// The value Ident of the key KeyPath + "\" + Section under the current user,
// read as the kind: integers, floats ("," or "." as the decimal point),
// dates ("yyyy-mm-dd"), date-times ("yyyy-mm-dd hh:nn:ss"), Booleans (any
// integer but 0 is true) and texts. A missing value, or one that does not
// read as the kind, gives Default converted to the kind. Any other kind
// gives Unassigned.
Variant ReadRegistryValue(int Kind, const QString &KeyPath, const QString &Section, const QString &Ident,
                          const Variant &Default);
QString ReadRegistryString(const QString &KeyPath, const QString &Section, const QString &Ident,
                           const QString &Default);
