#pragma once
// The stored properties of one stored component and the ini text they are
// written to, in section "StoredSection": each entry names the owner, a point
// and a property ("cdsKontrah.Tag"). Texts, lists and collections are kept so
// that any value survives the one-line values of an ini file.

#include "core/Component.h"
#include "core/MemIniFile.h"
#include "core/PropertyInfo.h"

#include <QList>
#include <QStringList>

inline const QString StoredSection = QStringLiteral("StoredSection");

class TCustomStoreProps {
public:
    virtual ~TCustomStoreProps() = default;

    virtual QString ReadIniString(const QString &section, const QString &key, const QString &def);
    virtual void WriteIniString(const QString &section, const QString &key, const QString &value);

    // The component whose properties are stored, and the one named by new entries.
    void SetComponent(TComponent *component) { m_component = component; }
    TComponent *Component() const { return m_component; }
    void SetNamedComponent(TComponent *component) { m_named = component; }
    // Used instead of the component's Name in new entries when not empty.
    void SetOwnerName(const QString &name) { m_ownerName = name; }

    void ClearStoredProps() { m_entries.clear(); }
    // Adds "owner name.property" for the named component (nothing without
    // one or without a property name).
    void AddStoredProp(const QString &propertyName);
    QStringList StoredProps() const;

    // Writes every listed property into the ini text (the section is cleared first).
    void StoreProperties();
    // Reads every listed property the ini text holds; a property that does
    // not read keeps its value. Properties marked NotFromProfile are never
    // set from a settings text and are listed in Skipped.
    void LoadProperties();
    QStringList Skipped;

    QString GetIniText() const { return m_ini.GetText(); }
    void SetIniText(const QString &text) { m_ini.SetText(text); }

private:
    struct TEntry {
        QString name;
        TComponent *object;
    };
    // blockedBy (when given) receives the entry that a NotFromProfile mark stops.
    bool resolve(const TEntry &e, QObject *&holder, TPropInfo &info, QString *blockedBy) const;
    void storeProps(QObject *obj, const QString &section, const QString &prefix);
    void storeValue(QObject *obj, const TPropInfo &info, const QString &section, const QString &key);
    void loadProps(QObject *obj, const QString &section, const QString &prefix);
    void loadValue(QObject *obj, const TPropInfo &info, const QString &section, const QString &key);

    TMemIniFile m_ini;
    QList<TEntry> m_entries;
    TComponent *m_component = nullptr;
    TComponent *m_named = nullptr;
    QString m_ownerName;
};
