#pragma once
// TRRejVatPresentRep: the VAT register's printouts (what
// NewPresentRep(PresentRepVatRegister) gives), on the common frame of the
// area presenters. The register window hands over the shell of the printed
// statement (erp_vat_tools over the register's conditions) and the
// presenter, for the six register scenarios:
//  - asks the register's description once per request ("Wydruk rejestru",
//    "Podaj opis rejestru:"; a cancelled box prints none);
//  - reads the shell's rows again into "frxDBRejestryDeklaracje" (rows whose
//    amounts are all 0 only with "Drukuj zapisy zerowe");
//  - for the row-wise registers ("RejestrVat", "RejestrVatPodlOdl",
//    "RejestrVatPodlOdl2") also the per-rate sums of those rows as the
//    server counts them into "frxDBFooterSum".
// Its variables: V_PrintZero, V_DataRozliczenia (1 with the settings),
// V_Title (the request's second option), V_Address (the company's address
// line), V_Opis (the description), V_Filtr (the register's conditions, a
// line each from the shell's filters, else the request parameter
// "V_Filtr" as given),
// V_VATType ("23" when the first option is "23", else "22").

#include "printing/presenter/AreaPresentRep.h"

class TRRejVatPresentRep : public TRAreaPresentRep {
public:
    static inline const QString DescriptionCaption = QStringLiteral("Wydruk rejestru");
    static inline const QString DescriptionPrompt = QStringLiteral("Podaj opis rejestru:");

    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    void CleanAfterAll() override;
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;

    // The register scenarios: column-wise and row-wise (with the sums).
    static bool IsColumnRegister(const QString &Scenario);
    static bool IsRowRegister(const QString &Scenario);

    // The description typed for the request (cleared after it).
    QString RegisterDescription;
    bool BySettlementDate = false;
    // "Drukuj zapisy zerowe" as last read, kept for the program's run: its
    // own value is the default of the next reading.
    static bool &PrintZeroEntries();

protected:
    bool ActivateData() override;

private:
    QString m_requested;
};
