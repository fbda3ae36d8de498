#pragma once
// TDBPlacesOdsetki: the place of the interest tables (5910: delay interest
// and the cost of credit) and of the depreciation-rate tables (5911, kind
// 2), over the one list of tables of TDSlowniki: each place sets its kind
// on the list before showing it. New and Edit open TEOdsetki, the table's
// name above its dated rates; the table and its rates are saved together.
// Only a depreciation table may be deleted, and not while goods name it.

#include "dictionaries/slowniki/windows/DBPlacesSlowniki.h"

class TShlEOdsetkiNg;
class TShlOdsetki;
class TShlOdsetkiNg;

class IDBPlacesOdsetki {
public:
    virtual ~IDBPlacesOdsetki() = default;
    virtual int GetTableKind() = 0;
    virtual void SetTableKind(int Kind) = 0;
};

class TDBPlacesOdsetki : public TDBPlacesSlowniki, public IDBPlacesOdsetki {
    Q_OBJECT
public:
    static constexpr int InterestPlaceId = 5910, DepreciationPlaceId = 5911;
    static inline const QString InUseMessage = QStringLiteral("Ta stawka jest używana !");

    TDBPlacesOdsetki(int SysId, int Kind, TShlOdsetkiNg *Shell, TShlEOdsetkiNg *TableShell, TShlOdsetki *Rates,
                     const QString &Caption);

    int GetTableKind() override { return m_kind; }
    void SetTableKind(int Kind) override { m_kind = Kind; }
    // A depreciation table that no goods name (TowrNg's st_TabelaAmortF and
    // st_TabelaAmortP); "Ta stawka jest używana !" otherwise.
    bool CanDelete() override;
    bool GUI_Browse() override;
    bool GUI_Choice(Variant &Key, const QString &Caption) override;
    TPersistentDataSetShell *GetEditShell() override;
    // The table's EditRecord for the key and mode; its rates are read for
    // editing. False when the table's action was aborted (read after it).
    bool OpenEditShell(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    bool GUI_ExecuteEditor() override;
    bool GUI_Edit(const Variant &Key, int Mode, const Variant &Context, int Option) override;
    void *GetExtraInterface() override { return static_cast<IDBPlacesOdsetki *>(this); }

private:
    // The list is read again for this place's kind.
    void reopenForKind();
    int m_kind;
    TShlOdsetkiNg *m_list;      // not owned
    TShlEOdsetkiNg *m_table;    // not owned
    TShlOdsetki *m_rates;       // not owned
};
