#pragma once
// The dataset shell of a trade document (header opng, or an order zmng) with
// its sub-objects, each answering one kind of question about the current
// document: the header (kind, caption, currency), the counterparty (role and
// caption), the settlements, the stock of the current goods, the VAT table
// and the positions. The document controllers override the factories to give
// their own variant of each; the base creates none. The shell owns the
// sub-objects for its whole life.

#include "trade/documents/OperKinds.h"

#include "shells/DBAppShellModify.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

class TShellOperacjePersistant;
class TShellVatTable;
class TClientDataSet;

// The base of the sub-objects: the owning shell (not owned) and the bound
// dataset (not owned; the shell's unless another is bound).
class TPersistantSubOperacje {
public:
    virtual ~TPersistantSubOperacje() = default;
    // Called once right after construction.
    virtual void Initialize() {}

    // Remembers the shell and binds its dataset; true when one is bound.
    bool SetShell(TShellOperacjePersistant *Shell);
    TShellOperacjePersistant *Shell() const { return m_shell; }
    // The shell's dataset; nullptr without a shell.
    TDataSet *GetDataSet() const;
    // Binds the given dataset, else the shell's; false when there is neither.
    bool BindDataSet(TDataSet *DataSet = nullptr);
    TDataSet *BoundDataSet() const { return m_dataSet; }

    // The kind queries on a dataset's current record (its integer field rodzaj).
    static int RodzajOf(TDataSet *DataSet);
    static int GrupaOf(TDataSet *DataSet) { return GrupaOfRodzaj(RodzajOf(DataSet)); }
    static int KindClassOf(TDataSet *DataSet) { return KindClassOfRodzaj(RodzajOf(DataSet)); }
    static int SettlementSideOf(TDataSet *DataSet) { return SettlementSideOfRodzaj(RodzajOf(DataSet)); }
    static int StockDirectionOf(TDataSet *DataSet) { return StockDirectionOfRodzaj(RodzajOf(DataSet)); }
    static int StockEffectOf(TDataSet *DataSet) { return StockEffectOfRodzaj(RodzajOf(DataSet)); }
    static bool IsExportOf(TDataSet *DataSet) { return IsExportRodzaj(RodzajOf(DataSet)); }
    // The text of the record's document number field.
    static QString DocumentNumberOf(TDataSet *DataSet);
    // The kind symbol, a colon and the number ("KS KP:12/2026").
    static QString DocumentNumberTextOf(TDataSet *DataSet);

    // The same on the bound dataset (GetRodzaj binds the shell's first).
    int GetRodzaj();
    int GetGrupa() { return GrupaOfRodzaj(GetRodzaj()); }
    int GetStockDirection() { return StockDirectionOfRodzaj(GetRodzaj()); }
    bool IsExport() { return IsExportRodzaj(GetRodzaj()); }
    int GetStockEffect() { return StockEffectOfRodzaj(GetRodzaj()); }

protected:
    TShellOperacjePersistant *m_shell = nullptr;
    TDataSet *m_dataSet = nullptr;
};

// The header sub-object, base of every other one.
class TSubOper_Operacje : public TPersistantSubOperacje {
public:
    // The name of the currency field GetRateText shows.
    QString CurrencyFieldName = QStringLiteral("Waluta");

    virtual void Refresh();
    virtual QString GetCaption() { return m_caption; }
    virtual QString GetIdText();
    virtual QString GetRateText();
    virtual bool IsApplicable(TDataSet *DataSet);
    virtual bool ReservedQueryA() { return false; }
    virtual bool ReservedQueryB() { return false; }
    virtual bool ReservedQueryC() { return false; }
    virtual bool IsTradeOrWarehouse() { return IsTradeOrWarehouseRodzaj(GetRodzaj()); }
    virtual bool HasKontrahent() { return HasKontrahentRodzaj(GetRodzaj()); }
    virtual bool AffectsStock() { return AffectsStockRodzaj(GetRodzaj()); }
    virtual bool IsKorektaOf(TDataSet *DataSet) { return IsKorektaRodzaj(RodzajOf(DataSet)); }
    virtual bool IsKorekta() { return BindDataSet(m_dataSet) && IsKorektaOf(m_dataSet); }
    virtual bool IsSaleSideGroupOf(TDataSet *DataSet) { return IsSaleSideGroupRodzaj(RodzajOf(DataSet)); }
    virtual bool IsSaleSideGroup() { return BindDataSet(m_dataSet) && IsSaleSideGroupOf(m_dataSet); }
    virtual bool IsDeliveryDifferenceOf(TDataSet *DataSet) { return IsDeliveryDifferenceRodzaj(RodzajOf(DataSet)); }
    virtual bool IsDeliveryDifference() { return BindDataSet(m_dataSet) && IsDeliveryDifferenceOf(m_dataSet); }
    virtual bool CanHaveCurrency() { return CanHaveCurrencyRodzaj(GetRodzaj()); }
    // A currency may be chosen and Waluta is neither 0 nor 1 (the base currency).
    virtual bool IsForeignCurrency();

    void RefreshSubOperacje(TSubOper_Operacje *Sub) { Sub->Refresh(); }

protected:
    QString m_caption;
};

// The counterparty sub-object: the role ("Nabywca", "Dostawca" ...) and the
// caption `role: (symbol) "name"`.
class TSubOper_Kontrah : public TSubOper_Operacje {
public:
    // The name field of the counterparty dataset.
    QString NameFieldName = QStringLiteral("KontrNazwa");
    // The counterparty dataset (not owned); the document's own without one.
    TDataSet *KontrahDataSet = nullptr;
    bool OptionA = true, OptionB = true, OptionC = true;

    void Refresh() override;
    bool IsApplicable(TDataSet *DataSet) override;
    QString RoleText() const { return m_role; }
    TDataSet *CounterpartyDataSet() const { return KontrahDataSet ? KontrahDataSet : m_dataSet; }
    // The role of a kind.
    static QString RoleOfRodzaj(int Rodzaj);

private:
    QString m_role;
};

// The stock sub-object: the movement caption from the document's two
// warehouse fields and the duplicate-goods test of the positions.
class TSubOper_Towary : public TSubOper_Operacje {
public:
    // Warehouse names come from IDocumentDictionaries; without it the
    // captions carry the numbers only.
    // The text shown when a goods item repeats.
    static inline const QString RepeatedGoodsMessage = QStringLiteral("Powtórzony Towar");

    QString FieldFrom = QStringLiteral("ZMagazynu");
    QString FieldTo = QStringLiteral("DoMagazynu");

    void Refresh() override;
    QString GetCaption() override;
    bool IsApplicable(TDataSet *DataSet) override;
    QString ShortCaption() const { return m_short; }
    // The captions for any dataset (printouts); kind 91 counts as an order.
    static QString MovementCaptionOf(TDataSet *DataSet, const QString &From, const QString &To);

    // Whether the positions hold each goods item (idnTowr) once, the current
    // record with its edited value counted. The index is built on the first
    // call and kept in step by PositionPosted and PositionDeleted, so a check
    // after each post costs O(1); ResetGoodsIndex makes the next call build
    // it again (the positions were reopened). With Warn a repeat shows
    // "Powtórzony Towar".
    bool CheckUniqueTowar(TDataSet *Positions, bool Warn);
    void PositionPosted(const QString &Guid, const QString &IdnTowr);
    void PositionDeleted(const QString &Guid);
    void ResetGoodsIndex();

private:
    QString captionOf(TDataSet *ds, bool orderCaption91);
    void addToIndex(const QString &guid, const QString &idnTowr);
    QString m_short;
    bool m_indexBuilt = false;
    QHash<QString, QString> m_goodsOf;            // position GUID -> goods
    QHash<QString, QSet<QString>> m_positionsOf;  // goods -> position GUIDs
    int m_repeated = 0;                           // goods held by more than one position
};

// The VAT-table sub-object: when the table is counted again.
class TSubOper_VAT_ : public TSubOper_Operacje {
public:
    bool Force = false;   // set by the controller: count even a typed import table
    TShellVatTable *VatShell = nullptr;   // not owned

    bool IsApplicable(TDataSet *DataSet) override;
    // Asks before replacing (Apply and group 1 or kind 75); for kinds 62 and
    // 81, with the setting on, a typed gross total is kept unless forced.
    void RecalcVatTable(bool Apply, bool FromCorrection, bool Run, bool RecountImports = true);
    void ClearVatTable();
    void BindDataSets(TDataSet *Header, TDataSet *Positions, TDataSet *Before, TDataSet *Corrected, TDataSet *Bylo);
};

class TShellOperacjePersistant_ : public TDBAppShellModify {
    Q_OBJECT
public:
    explicit TShellOperacjePersistant_(TComponent *owner = nullptr);
    int DefaultKind = 0;

    virtual TDBAppShellModify *GetPozycjeShell() { return nullptr; }
    virtual void BeforeResetInitialState() {}
    virtual int GetRodzaj() { return DefaultKind; }
    virtual void CheckMagazyny() {}
    void ResetInitialState() override;
};

class TShellOperacjePersistant : public TShellOperacjePersistant_ {
    Q_OBJECT
public:
    explicit TShellOperacjePersistant(TComponent *owner = nullptr);
    ~TShellOperacjePersistant() override;
    // Two-phase creation: the factories are virtual, so a controller calls
    // this after its constructor (CreateSubObjects).
    void AfterConstruction();

    TSubOper_Operacje *SubOperacje() const { return m_operacje.get(); }
    TSubOper_Kontrah *SubKontrah() const { return m_kontrah.get(); }
    TSubOper_Towary *SubTowary() const { return m_towary.get(); }
    TSubOper_VAT_ *SubVAT() const { return m_vat.get(); }
    TSubOper_Operacje *SubRozrachunki() const { return m_rozrachunki.get(); }
    TSubOper_Operacje *SubPozycje() const { return m_pozycje.get(); }

protected:
    virtual std::unique_ptr<TSubOper_Operacje> CreateSubOperacje() { return nullptr; }
    virtual std::unique_ptr<TSubOper_Operacje> CreateSubRozrachunki() { return nullptr; }
    virtual std::unique_ptr<TSubOper_VAT_> CreateSubVAT() { return nullptr; }
    virtual std::unique_ptr<TSubOper_Towary> CreateSubTowary() { return nullptr; }
    virtual std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() { return nullptr; }
    virtual std::unique_ptr<TSubOper_Operacje> CreateSubPozycje() { return nullptr; }
    virtual void CreateSubObjects();
    virtual void FreeSubObjects();

private:
    template <typename T>
    void adopt(std::unique_ptr<T> &slot, std::unique_ptr<T> sub);
    std::unique_ptr<TSubOper_Operacje> m_operacje;
    std::unique_ptr<TSubOper_Operacje> m_pozycje;
    std::unique_ptr<TSubOper_Kontrah> m_kontrah;
    std::unique_ptr<TSubOper_Operacje> m_rozrachunki;
    std::unique_ptr<TSubOper_Towary> m_towary;
    std::unique_ptr<TSubOper_VAT_> m_vat;
};
