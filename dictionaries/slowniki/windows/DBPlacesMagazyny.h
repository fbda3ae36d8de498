#pragma once
// The warehouses (5500) and cash desks (5700) places: dictionary places that
// also hold the logged user's rights on every warehouse and cash desk, read
// from his right keys at every rights broadcast ("UPDATEUPRAWNIENIA") and
// written into the shells' right columns (upr_roz, upr_prz; upr_kp, upr_kw)
// without touching the change log. Documents, stock and cash modules ask
// them for the warehouses a user may issue from or receive into and the
// cash desks he may take in or pay out from: as SQL conditions on a field,
// as lists of numbers, or as the default warehouse and cash desk.
//
// Keys: "magazyny|<n>|rozchod" and "magazyny|<n>|przychod" per warehouse
// (n its number, or its group's with the setting
// "uprawnienia_magazynow_wg_grup"); "magazyny|rozchod" and
// "magazyny|przychod" stand for every warehouse without a key of its own.
// "kasy|<n>|KP" and "kasy|<n>|KW" per cash desk, with no general key.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

#include "sql/SQLText.h"

class TShlMagazyny;

class IDBPlacesMagazyny {
public:
    virtual ~IDBPlacesMagazyny() = default;
    // Opis of the warehouses; empty for one that is not there.
    virtual void GetTwoDescriptions(int Warehouse1, int Warehouse2, QString &Description1, QString &Description2) = 0;
    virtual void GetDescription(int Warehouse, QString &Description) = 0;
    // "(<field>=1 OR <field>=3)"; empty when the list is.
    virtual void GetIssueCondition(const QString &FieldName, QString &Condition) = 0;
    virtual void GetReceiptCondition(const QString &FieldName, QString &Condition) = 0;
    // Both joined by " OR " (either alone when the other is empty).
    virtual void GetRightsCondition(const QString &FieldName, QString &Condition) = 0;
    virtual const TIntListSQL &GetIssueList() const = 0;
    virtual const TIntListSQL &GetReceiptList() const = 0;
    // Kind 0 either right, 1 issue, 2 receipt.
    virtual bool HasRight(int Kind, int Warehouse) = 0;
    // The lowest-numbered primary warehouse the user may issue from, of the
    // user group given ("ALL": of any group); 0 when there is none.
    virtual int GetDefaultWarehouse(const QString &GroupGUID) = 0;
    // Whether the warehouse's wybor_dostawy is 1.
    virtual bool IsDeliveryChoice(int Warehouse) = 0;
};

class IDBPlacesKasy {
public:
    virtual ~IDBPlacesKasy() = default;
    virtual void GetKPCondition(const QString &FieldName, QString &Condition) = 0;
    virtual void GetKWCondition(const QString &FieldName, QString &Condition) = 0;
    virtual void GetRightsCondition(const QString &FieldName, QString &Condition) = 0;
    // The lowest-numbered cash desk the user may take cash in; 0 when none.
    virtual int GetDefaultCashDesk() = 0;
};

class TDBPlacesMagazyny : public TDBPlacesSlowniki, public IDBPlacesMagazyny {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5500;
    static inline const QString ByGroupsSetting = QStringLiteral("uprawnienia_magazynow_wg_grup");
    static inline const QString AllGroups = QStringLiteral("ALL");

    TDBPlacesMagazyny(TShlMagazyny *Shell, const QString &Caption);

    void RightsChanged() override;
    // A warehouse added, edited or deleted: the list, its rights columns and
    // the user's lists are made again (a new warehouse comes under the
    // general keys at once).
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    void GetTwoDescriptions(int Warehouse1, int Warehouse2, QString &Description1, QString &Description2) override;
    void GetDescription(int Warehouse, QString &Description) override;
    void GetIssueCondition(const QString &FieldName, QString &Condition) override;
    void GetReceiptCondition(const QString &FieldName, QString &Condition) override;
    void GetRightsCondition(const QString &FieldName, QString &Condition) override;
    const TIntListSQL &GetIssueList() const override { return m_issue; }
    const TIntListSQL &GetReceiptList() const override { return m_receipt; }
    bool HasRight(int Kind, int Warehouse) override;
    int GetDefaultWarehouse(const QString &GroupGUID) override;
    bool IsDeliveryChoice(int Warehouse) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesMagazyny *>(this); }

private:
    TShlMagazyny *m_shell;   // not owned
    TIntListSQL m_issue, m_receipt;
};

class TDBPlacesKasy : public TDBPlacesSlowniki, public IDBPlacesKasy {
    Q_OBJECT
public:
    static constexpr int PlaceId = 5700;
    TDBPlacesKasy(TPersistentDataSetBrowseShell *Shell, const QString &Caption);

    // Nothing but the emptied lists while the cash desks are not read.
    void RightsChanged() override;
    void GetKPCondition(const QString &FieldName, QString &Condition) override;
    void GetKWCondition(const QString &FieldName, QString &Condition) override;
    void GetRightsCondition(const QString &FieldName, QString &Condition) override;
    int GetDefaultCashDesk() override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesKasy *>(this); }

    const TIntListSQL &GetKPList() const { return m_kp; }
    const TIntListSQL &GetKWList() const { return m_kw; }

private:
    TIntListSQL m_kp, m_kw;
};

// The places of the run (nullptr when they are not registered).
IDBPlacesMagazyny *PlaceMagazyny();
IDBPlacesKasy *PlaceKasy();
