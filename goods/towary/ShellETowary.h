#pragma once
// TShellETowary: the edit shell of one goods card. Before a save it refuses
// a card without a basic unit of measure and looks for other cards (not
// deleted) with the same symbol, as the server compares them: by the
// settings the repeat is refused outright or asked about (default No). The
// typed symbol reaches the server as a bound parameter. The card's owner is
// the user responsible for it (idnuser), or anyone while it has none.

#include "shells/ObjectInfo.h"
#include "shells/DBAppShellModify.h"

// The messages of the save checks.
inline const QString TowarNoUnitMessage = QStringLiteral("Brakuje nadanej podstawowej jednostki miary.");
inline const QString TowarSymbolRefusedMessage =
    QStringLiteral("Istnieje towar o podanym symbolu \"%1\"\nBrak pozwolenia na zapis!");
inline const QString TowarSymbolQuestion = QStringLiteral("Istnieje towar o podanym symbolu: \"%1\"\nDane karty...\n%2");
inline const QString TowarSaveQuestion = QStringLiteral("Czy napewno chcesz zapisać? ");

// What the symbol check found: the first other card (its "Symbol: .. Nazwa:
// .." text), empty when none.
struct TTowarSymbolRepeat {
    int Count = 0;
    QString Info;
};
// The other cards not deleted whose symbol the server finds equal to the
// symbol; a statement that cannot be read finds none.
TTowarSymbolRepeat FindTowarSymbolRepeat(const QString &guid, const QString &symbol);

// What the goods card may show and change of the card's purchase prices,
// by the rights the goods register and the goods turnover honour: a user
// without "cennik|cenyzakupu" sees none of them; "Kartoteka_obrotow_zakupy_
// widoczne", when defined, at level 0 hides the evidence and last purchase
// prices; "GlobWidocznoscCenZakupu" at level 0 hides the last purchase
// price; "EdycjaCenyEwidencyjnej" and "EdycjaOstCenyNabycia", when defined,
// at level 0 leave the prices read only. The average purchase price over
// the months of setting "ilosc_msc_sr_cena_zakupu" (root, default 0) is
// shown, read only, when that is above 0.
struct TTowarCardPrices {
    bool EwidVisible = true;     // cenaewid
    bool EwidEditable = true;
    bool ZkpVisible = true;      // cenazkpnet (and sr_cenazkpnet)
    bool ZkpEditable = true;
    bool SrVisible = false;      // sr_cena_zakupu
    int SrMonths = 0;
    bool PurchaseVisible = true; // "cennik|cenyzakupu": any purchase price at all
};
TTowarCardPrices TowarCardPriceAccess();
// The card's statement: "T.*" with every purchase price the card may not
// show read as 0 on the server (such a column is no column of the table
// for the save, so the stored price stays as it is).
QString TowarCardStatement(const TTowarCardPrices &access);

class TShellETowary : public TDBAppShellModify, public IObjectInfo {
    Q_OBJECT
public:
    static inline const QString DefaultSQLText = QStringLiteral(
        "SELECT T.*, A.ParamA_Slownik_GUID, A.ParamB_Slownik_GUID FROM TowrNg T LEFT JOIN erp_asort_types A ON "
        "T.AsortymentGUID=A.GUID ");

    explicit TShellETowary(TComponent *owner = nullptr);

    // Whether the last apply was refused by the repeated-symbol block.
    [[nodiscard]] bool RefusedApply() const { return m_refusedApply; }

    void GetDefaultSQL(QString &sql) override;
    // The active filters with the warehouse item off for the while (the
    // goods table has no warehouse column).
    void Data_PrepareSQLAfterFilter() override;
    // The inherited check, then the unit and the symbol checks.
    bool CanApplyChanges() override;
    // The card has no responsible user or the logged user is he.
    bool IsRecordOwner() override;
    // The defaults of a new card (TShellTowary::InitTowarRecord).
    void DataSetNewRecord(TDataSet *dataSet) override;

    // IObjectInfo
    using TDBAppShellModify::GetTableName;
    [[nodiscard]] QString GetObjectName() const override;
    [[nodiscard]] Variant GetObjectKey() const override { return GetKeyValue(); }
    [[nodiscard]] QString GetKeyFieldName() const override { return QStringLiteral("GUID"); }
    [[nodiscard]] QString GetTableName() const override { return QStringLiteral("TowrNg"); }
    [[nodiscard]] QString GetRightsKey() const override { return RightsKey; }
    [[nodiscard]] QString GetMailAddress() const override { return QString(); }

private:
    QString fieldText(const char *name) const;
    bool m_refusedApply = false;
};
