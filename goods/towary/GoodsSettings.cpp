/*
 * Both readers pass their store call to one shared helper, which handles a missing store and a
 * failed read the same way.
 */
#include "goods/towary/GoodsSettings.h"

#include "goods/towary/GoodsLogging_p.h"

#include "settings/RegKelt.h"

#include <exception>

namespace {

template <typename T, typename Read> T readSetting(const QString &key, T def, Read read)
{
    IRegKelt *store = RegKelt();
    if (!store)
        return def;
    // Only exceptions derived from std::exception are turned into the default; others pass on to
    // the caller.
    try {
        return read(store);
    } catch (const std::exception &e) {
        qCWarning(lcGoods) << key << e.what();
        return def;
    }
}

}   // namespace

bool ReadGoodsSettingBool(const QString &key, bool def, const QString &path)
{
    return readSetting(key, def, [&](IRegKelt *store) { return store->ReadBoolForYear(0, key, def, path); });
}

int ReadGoodsSettingInt(const QString &key, int def, const QString &path)
{
    return readSetting(key, def, [&](IRegKelt *store) { return store->ReadIntegerForYear(0, key, def, path); });
}
