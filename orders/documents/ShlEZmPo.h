#pragma once
// TShlEZmPo: the positions shell of an order (zmpo) under the order
// controller. New positions take their defaults from the header; only the
// positions of the header's current version (wersja) are read; editing the
// positions of an offer linked to a CRM record while its header is being
// edited makes a new version of them (the old one stays as it was); a
// position is completed from the header before it is posted. The stock the
// positions book is the server's (the order's save, _zmng_stock_book), so
// the apply only writes the positions.

#include "trade/documents/ShlPo.h"

class TShlEZmPo : public TShlPo {
    Q_OBJECT
public:
    explicit TShlEZmPo(TComponent *owner = nullptr);

    // On while the positions of the old version are copied into the new one.
    bool VersionCopy = false;
    // The count of positions after the last edit.
    int RecordCountAfterEdit = 0;

    // The defaults of a new position P from the header H.
    static void InitPozycjaFromHeader(TDataSet *P, TDataSet *H);
    // Whether every position's ilosc_na_przyszlym is 0.
    bool AllNaPrzyszlymZero();
    // The next-order quantity of every position whose one is 0 from its
    // quantity (0 when negative). Without Force only when every position's is
    // 0, the setting "Pokaz_komunikat_pola_zero_przepisz_ilosc_nast_zam" is on
    // and the user agrees. Whether anything was filled.
    bool FillNaPrzyszlym(bool Force);
    static inline const QString FillNaPrzyszlymQuestion = QStringLiteral(
        "Wszystkie pola \"Na nast.zamów.\" mają wartość równą zero.\rCzy przepisać wartość pola \"Ilość\" do pola "
        "\"Na nast.zamów.\"?");
    // zwrot_platny := zwrot of the current position, or of every one.
    void CopyZwrotToZwrotPlatny(bool All);
    // Whether the order (the header's key) is an offer with a CRM link.
    bool OfferHasCrmLink();
    // Raises the header's version and copies the positions of the old
    // version into the new one (see the class comment); done by EditRecord.
    void MakeNewVersion();

    // The goods' row a position takes when its goods change (the server's
    // zelto_po_tools, dated by the header's due date).
    static QString GoodsLookupSQL(const QString &GoodsGUID, TDateTime DueDate);

    void InitNewRecord() override;
    void CompleteRecord() override;
    void BeforeServerLookup(TField *field, TSetFieldsFromServer *def, bool &proceed, TDataSet *&lookup) override;
    void AfterServerLookup(TField *field, TDataSet *lookup, TDataSet *target) override;
    bool EditRecord(const Variant &key, TRecordAction action) override;
    void Data_PrepareSQLBeforeFilter() override;
    int ApplyRecord(int maxErrors) override;
};
