#pragma once
// The station's registry kept in memory for a test: values by key and name,
// the default where none was written, and a count of the writes.

#include "settings/RegistryWin.h"

#include <QHash>

class TMemoryRegistry : public IRegistryWin {
public:
    QString ReadString(TRegRootKey, const QString &KeyPath, const QString &ValueName, const QString &Default,
                       bool) override
    {
        return Values.value(Key(KeyPath, ValueName), Default);
    }
    void WriteString(TRegRootKey, const QString &KeyPath, const QString &ValueName, const QString &Value) override
    {
        Values.insert(Key(KeyPath, ValueName), Value);
        ++Writes;
    }
    // The value as written, empty when none.
    QString Value(const QString &KeyPath, const QString &ValueName) const
    {
        return Values.value(Key(KeyPath, ValueName));
    }
    static QString Key(const QString &KeyPath, const QString &ValueName) { return KeyPath + u'|' + ValueName; }

    QHash<QString, QString> Values;
    int Writes = 0;
};
