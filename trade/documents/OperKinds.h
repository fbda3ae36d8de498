#pragma once
// OperKinds: the program-wide table of the 112 operation kinds (document
// kinds 0..111 of opng.rodzaj and zmng.rodzaj) with their groups, stock
// direction, class, settlement side, correction kind, currency mode,
// warehouse-number kind and VAT register, and the kind queries every
// document routine asks. The table starts with the built-in values; the
// synchronisation with operdoc (OperKindsSync.h) overwrites the user's
// columns once at the start of the trade module, before any reader.
//
// Every query takes a kind number and answers "no kind" (false, -1, an empty
// text) for a number outside 0..111 instead of reading past the table.

#include "sorvan/DocumentKinds.h"
#include "sorvan/RightCaches.h"   // KindGroupCount

#include <QString>
#include <array>
#include <cstdint>

// Stock direction of a kind (kierunek_mag): TStockDirection of the shell's
// document kinds (sdReceipt 0 .. sdNone 4).
// What a kind does to stock (StockEffectOf).
enum TStockEffect : int { seReceipt = 0, seTransfer = 1, seIssue = 2, seNone = 3 };
// Kind class (klasa).
enum TKindClass : uint8_t {
    kcNormal = 0,
    kcCorrection = 1,
    kcStockTaking = 2,
    kcOrder = 3,
    kcOther = 4,
    kcCostEstimate = 5,
    kcProduction = 6,
    kcService = 7,
    kcSpare = 8,
    kcRepricing = 9,
};
// Currency mode (tryb_waluty).
enum TCurrencyMode : int { cmBaseOnly = 0, cmMayChoose = 1, cmAlwaysForeign = 2 };

// The kind groups 0..17.
enum TKindGroup : int {
    kgST = 0, kgZT = 1, kgMG = 2, kgSI = 3, kgZP = 4, kgWE = 5, kgKS = 6, kgZM = 7, kgPR = 8,
    kgBN = 9, kgKT = 10, kgRO = 11, kgSE = 12, kgKA = 13, kgZG = 14, kgTS = 15, kgUM = 16, kgNN = 17,
};

inline constexpr int OperKindCount = 112;
// The mask both series of a kind get when operdoc has no row for it.
inline const QString DefaultKindMask = QStringLiteral("%NNNNNN/%YYYY");

struct TOperKind {
    QString nazwa;                  // symbol, at most 6 characters ("ST FV")
    QString opis;                   // description, at most 50; may be empty
    uint8_t grupa = 0;              // TKindGroup
    uint8_t kierunek_mag = sdNone;  // TStockDirection
    uint8_t klasa = kcNormal;       // TKindClass
    uint8_t strona_rozrach = 0;     // settlement side 0..8
    int rodzaj_korekty = -1;        // kind of the correction document, -1 none
    QString mask;                   // number mask; empty until synchronised or with numbering off
    QString mask_wewn;              // internal number mask
    bool valid = true;
    int tryb_waluty = cmBaseOnly;   // TCurrencyMode
    int rodzaj_mag = -1;            // warehouse-number kind; -1 none, -2 on warehouse kinds
    int dolacz_mag = 0;             // 1: warehouse documents may be attached
    int RV_Id = 0;                  // VAT register, 0 none
    int rodzaj_op_numeracji = 0;    // kind whose counters number this one
    QString ugrpGUID;               // user group that sees the kind; "ALL" for everybody
    int KPR = 0;                    // revenue-book column, carried only
    int NumWewn_automat = 0;        // 1: the internal number is drawn on saving
};

// The table (written only by the synchronisation and by ResetOperKinds).
std::array<TOperKind, OperKindCount> &OperKinds();
// Puts the built-in values back (the start of a run; tests).
void ResetOperKinds();
// The kind, or nullptr outside 0..111.
const TOperKind *OperKindOf(int rodzaj);

struct TKindGroupInfo {
    QString Name;        // at most 30 characters; also the caption of the group
    QString Code;        // two letters
    QString ImageKey;
    QString RightsKey;   // "???" for groups without a key of their own
};
const std::array<TKindGroupInfo, KindGroupCount> &KindGroups();
// The display texts of settlement sides 0..8.
const std::array<QString, 9> &SettlementSideNames();

// The kind queries by kind number.
int GrupaOfRodzaj(int rodzaj);              // -1 outside the table
int KindClassOfRodzaj(int rodzaj);          // -1 outside the table
int SettlementSideOfRodzaj(int rodzaj);     // 0 outside the table
int StockDirectionOfRodzaj(int rodzaj);     // sdNone outside the table
int StockEffectOfRodzaj(int rodzaj);        // seNone outside the table
bool IsExportRodzaj(int rodzaj);
bool IsTradeOrWarehouseRodzaj(int rodzaj);
bool HasKontrahentRodzaj(int rodzaj);
bool AffectsStockRodzaj(int rodzaj);
bool IsVatDocumentRodzaj(int rodzaj);
bool HasSettlementRodzaj(int rodzaj);
bool IsKorektaRodzaj(int rodzaj);
bool IsDeliveryDifferenceRodzaj(int rodzaj);
bool IsSaleSideGroupRodzaj(int rodzaj);
bool CanHaveCurrencyRodzaj(int rodzaj);
// The name of the field that holds the document number of a kind's record
// ("nrdokkas", "nrraportu", "nrzamw", "nrdokmag" or "nrdokfin").
QString DocumentNumberFieldOfRodzaj(int rodzaj);
// The numbering field of a kind: "nrdokmag" for group 2, "nrdokkas" for group 6, else "nrdokfin".
QString NumberFieldNameOf(int rodzaj);

// The kind numbers of every kind (valid or not) whose group is in the set
// (bit n for group n), ascending, joined with the separator.
QString RodzajeOfGroupsList(uint32_t groups, const QString &separator);
// The rights key of a group (taken modulo 128); empty outside 0..17.
QString RightsPathOfGrupa(int grupa);

// The table as the areas below the trade documents core read the kinds
// (installed by the trade core's registration with Services::Install<IDocumentKinds>).
class TOperKindsDocumentKinds : public IDocumentKinds {
public:
    [[nodiscard]] QString Symbol(int Kind) const override;
    [[nodiscard]] int Group(int Kind) const override;
    [[nodiscard]] TStockDirection StockDirection(int Kind) const override;
};
