#pragma once
// The base of the document controllers' chain:
//  - TShlOperacjeBrowse, a browse shell of operations with the header,
//    counterparty and positions sub-objects (the registers of receivables
//    and of cash and bank documents derive from it);
//  - TShlOperacje, which caches the properties of the current record's kind
//    and offers the completion and default-value hooks (the positions shell
//    derives from it too);
//  - TCustomIngPoCom, the controller base that edits a header together with
//    its positions shell (its first detail shell) and warns about the
//    positions of a document.
// Call AfterConstruction after the constructor (the factories are virtual).

#include "trade/documents/ShellOperacjePersistant.h"

#include "core/Variant.h"

#include <cstdint>

// The positions warnings (CheckPozycjeWarnings, WarnAboutPozycje).
enum TPozycjeWarning : int {
    pwNoPositions = 1,
    pwOnlyServices = 2,
    pwAllQuantitiesZero = 4,
};

class TShlOperacjeBrowse : public TShellOperacjePersistant {
    Q_OBJECT
public:
    explicit TShlOperacjeBrowse(TComponent *owner = nullptr);

protected:
    std::unique_ptr<TSubOper_Operacje> CreateSubOperacje() override;
    std::unique_ptr<TSubOper_Kontrah> CreateSubKontrah() override;
    std::unique_ptr<TSubOper_Operacje> CreateSubPozycje() override;
    // The header sub-object follows the shell's dataset.
    void AfterSetDataSet() override;
};

class TShlOperacje : public TShlOperacjeBrowse {
    Q_OBJECT
public:
    explicit TShlOperacje(TComponent *owner = nullptr);

    // The kind cache of the current record (ReadRodzajInfo).
    int Rodzaj = -1;
    uint8_t Grupa = 0;
    uint8_t KierunekMag = 0;
    uint8_t Klasa = 0;
    uint8_t StronaRozrach = 0;
    bool IsSprzedaz = false;
    bool IsSaleSide = false;
    bool HasDataVat = false;
    bool HasKontrahent = false;
    bool IsKorekta = false;
    bool IsDeliveryDifference = false;
    bool HasPozycje = false;

    // Called by a positions shell before it copies its master's key.
    virtual void BeforeLinkMaster() {}
    // Whether the current record needs completion although it holds no
    // unsaved change.
    virtual bool NeedsCompletion() { return false; }
    // Completes the current record before it is posted.
    virtual void CompleteRecord() {}
    // Default values of a new record.
    virtual void InitNewRecord() {}

    // The current record's rodzaj (-1 without one).
    int GetRodzajValue() const;
    // Fills the kind cache from the built-in kinds table and the settings
    // "Zakup pozostaly ma pozycje" and "Kontrahent_na_DokMag" (OPNGINFOPATH).
    void ReadRodzajInfo();
    // Every record with unsaved changes or needing completion is completed
    // and posted; the current record stays.
    void CompleteAllRecords();
    // Of Wanted (TPozycjeWarning bits): no positions, only services (with a
    // quantity), all quantities zero, over this shell's dataset as the
    // positions; the current record stays.
    virtual int CheckPozycjeWarnings(int Wanted);

    // The rule of a counterparty on a kind; kind 9 never has one.
    static bool KindHasKontrahent(int Rodzaj, bool KontrahentNaDokMag);
    // The rule of positions on a kind (kind 23 by its setting).
    static bool KindHasPozycje(int Rodzaj, bool ZakupPozostalyMaPozycje);

private:
    bool m_zakupPozostalyMaPozycje = false;   // the value read last is the next read's default
};

class TCustomIngPoCom : public TShlOperacje {
    Q_OBJECT
public:
    // The warning's texts.
    static inline const QString WarningHeader = QStringLiteral("Ostrzeżenie dotyczy pozycji dokumentu:");
    static inline const QString OnlyServicesText = QStringLiteral("Pozycje dokumentu zawierają wyłącznie usługi");
    static inline const QString NoPositionsText = QStringLiteral("Brak pozycji w dokumencie");
    static inline const QString ZeroQuantitiesText = QStringLiteral("Wszystkie pozycje w dokumencie mają ilość zerową");

    explicit TCustomIngPoCom(TComponent *owner = nullptr);

    // The browse shell whose current key an action without a key takes
    // (not owned; cleared by the owner of both).
    TPersistentDataSetShell *SourceShell = nullptr;
    // Set when the last EditRecordChecked was refused.
    bool Refused = false;

    // Runs a record action (action codes 17 insert, 19 delete, else edit)
    // unless refused: an empty key takes the source shell's current key;
    // without a source shell only an insert goes on.
    virtual bool EditRecordChecked(int ActionCode, const Variant &Key);
    // Attaches the header dataset and, when there is a positions shell, the positions dataset to it.
    virtual void SetDataSets(TDataSet *Header, TDataSet *Positions);
    virtual void CloseAfterEdit(bool DoClose);

    TCustomIngPoCom *GetNgShell() { return this; }
    // The first detail shell, nullptr without one.
    TShlOperacje *GetShlPo() const;
    void AddShlPo(TShlOperacje *Positions);
    // The header's action, then the positions' edit.
    bool EditRecordWithPozycje(int ActionCode, const Variant &Key);
    // The positions warnings of the document (only for kinds with positions
    // and an open positions dataset), shown as "UWAGA" when they matter.
    int WarnAboutPozycje(int Wanted);

    // The switch of corrections kept in their own table (the shell's
    // "new corrections" setting); installed by the application.
    static bool &NewCorrections();
};
