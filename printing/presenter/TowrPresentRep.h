#pragma once
// TRTowrPresentRep: the goods register's printouts (what
// NewPresentRep(PresentRepGoods) gives), on the common frame of the area
// presenters:
//  - "STPRN_TW_ARKUSZ_SPISOWY", the stocktaking sheet of the register's
//    view (PresentForShell): the checked cards, every card of the view when
//    none is checked, in the view's order; "frxDBUniversalOne" one row per
//    card with its book stock (fr_zelto_arkusz_spisowy('TW'), in the
//    warehouse of Option B when that is a number, else in all of them);
//    the execution date and the warehouse are dotted lines to fill in;
//  - "TOWR_NALEPKI_TW", the goods labels: for the card whose GUID is the
//    printed object, or with Option B "SERYJNIE" for the checked cards of
//    the view (every card of the view when none is checked);
//    "frxDBUniversalOne" one label per card with the selling price of the
//    default price class (fr_zelto_etykiety);
//  - "TOWR_NALEPKI", the goods labels of the positions of the document
//    whose GUID is the printed object, with their quantities and
//    best-before dates (fr_zelto_etykiety('OP2')).
// The cards reach the server as keys in the session's tmp_Prn_Chk_GUID,
// never as statement text; the routines print only cards the person sees.
// The first section's statements CALL1..CALL3 fill "frDBTowrCallValue",
// "frDBTowrCallValue2" and "frDBTowrCallValue3".
// A scenario without sections warns that its definition is missing; the
// other goods and production printouts say they are not available yet.
//
// Variables: Firma, V_Scenario, V_UserName, V_DataWykonania and
// V_NumerMagazynu; a section parameter of a variable's name overrides its
// answer.

#include "printing/presenter/AreaPresentRep.h"

namespace TowrScenario {
inline const QString ArkuszSpisowy = QStringLiteral("STPRN_TW_ARKUSZ_SPISOWY");
inline const QString Nalepki = QStringLiteral("TOWR_NALEPKI_TW");
inline const QString NalepkiDokumentu = QStringLiteral("TOWR_NALEPKI");
}   // namespace TowrScenario

class TRTowrPresentRep : public TRAreaPresentRep {
public:
    TRTowrPresentRep();
    bool BuildCollector() override;
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;

    static inline const QString NoDataMessage = QStringLiteral("Nie znaleziono danych dla określonych parametrów !");
    static inline const QString NoPositionsMessage = QStringLiteral("Brak pozycji spełniających założenia");
    static QString NoSectionsMessage(const QString &Scenario);

    // The packages of a production plan's quantity: n whole auxiliary
    // units (przelicznik_l base units make przelicznik_m auxiliary ones)
    // and the rest in the base unit, "2 kart. + 1,00 szt."; empty when both
    // factors are 1 or either is not above 0.
    static QString PackageText(double Quantity, double PrzelicznikL, double PrzelicznikM, const QString &Unit,
                               const QString &AuxUnit);

protected:
    bool ActivateData() override;
    bool HasBuiltInOutput() const override { return true; }

private:
    bool activateSheet();
    bool activateLabels();
    bool activateDocumentLabels();
    // The keys of the checked rows of the browse list (every row when none
    // is checked) into tmp_Prn_Chk_GUID in the list's order; their count.
    int putViewKeys();
    QString m_executionDate;
    QString m_warehouse;
};
