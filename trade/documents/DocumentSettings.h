#pragma once
// The settings the document controllers read: the station store with the
// default in the call; without a store the default.

#include "trade/documents/OPNGInfo.h"

#include "settings/RegKelt.h"

#include <QString>

inline bool DocSettingBool(const QString &Key, bool Default, const QString &Section = TOPNGInfo::SettingsPath)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadBool(Key, Default, Section) : Default;
}

inline int DocSettingInt(const QString &Key, int Default, const QString &Section = TOPNGInfo::SettingsPath)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadInteger(Key, Default, Section) : Default;
}

inline QString DocSettingText(const QString &Key, const QString &Default, const QString &Section)
{
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}
