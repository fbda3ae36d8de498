#pragma once
// TROrderPresentRep: the orders' printouts (what
// NewPresentRep(PresentRepOrders) gives), on the common frame of the area
// presenters, for the order whose GUID is the printed object:
//  - "STZTMGZM_ZAMOWIENIE" the order, "STZTMGZM_PROFORMA" the pro forma
//    invoice of it, "STZTMGZM_ZAM_PACZKI" its packages list and
//    "STZTMGZM_TELEFAX" its fax form;
//  - "Naglowek" (also "frxDBUniversalOne") the header as stored, with the
//    counterparty from its card and its first phone and fax contact;
//    "Pozycje" (also "frxDBUniversalTwo", "frDBDataSet1") the lines of the
//    current version with their stored prices and values and the count of
//    packages; "StawkiVAT" the stored table by rate.
// Everything comes from fr_zelto_zamowienie, which reads only an order the
// logged person may see and refuses any other with its reason.
// The fax form's variables: V_firma, V_firmaUlica, V_firmaNIP, V_firmaTel,
// V_firmaTelefax, V_firmaMail (the firm's data), V_od (the logged user),
// V_do (the ordering party), V_dofirma, V_doTel, V_doTelefax (the
// counterparty), V_nrZamowienia, V_nrZamowieniaKontr, V_DataZamowienia,
// V_TerminRealizacji, V_Data (today), all dates YYYY-MM-DD, V_Miejsce (the
// setting "Place"); names are compared with case ("v_data" is no variable).
// V_Tytul is the section's parameter "Tytul", else the scenario's title.

#include "printing/presenter/AreaPresentRep.h"

namespace OrderScenario {
inline const QString Zamowienie = QStringLiteral("STZTMGZM_ZAMOWIENIE");
inline const QString Proforma = QStringLiteral("STZTMGZM_PROFORMA");
inline const QString Telefax = QStringLiteral("STZTMGZM_TELEFAX");
inline const QString Paczki = QStringLiteral("STZTMGZM_ZAM_PACZKI");
// The scenarios this presenter serves.
const QStringList &All();
}   // namespace OrderScenario

class TROrderPresentRep : public TRAreaPresentRep {
public:
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;
    // "[nrdokfin]" and "[nrzamw]" in an export name become the order's
    // number, characters a file name cannot hold as "_".
    bool PrepareExportFileNames() override;

    // The fax form's variable names, in the order they are listed.
    static const QStringList &FaxVariables();

protected:
    bool ActivateData() override;

private:
    QString headerText(const QString &Field) const;
    QString m_title;
};
