#pragma once
// The goods area's settings (year 0) read through the settings store: no
// store, or a read that fails, gives the default (the failure is logged),
// so a card or a price is never refused for a settings fault. Paths: ""
// is the root, TowarySettingsPath the goods and documents section.

#include <QString>

bool ReadGoodsSettingBool(const QString &key, bool def, const QString &path);
int ReadGoodsSettingInt(const QString &key, int def, const QString &path);
