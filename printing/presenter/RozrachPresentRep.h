#pragma once
// TRRozrachPresentRep: the settlements' printouts (what
// NewPresentRep(PresentRepRozrach) gives), on the common frame of the area
// presenters:
//  - the calls to pay in their seven degrees, for the payer whose GUID is
//    the printed object: "frxDBUniversalOne" (also "frxDBUniversalOneRozrach"
//    and "frDBNg") the payer, "frxDBUniversalTwo" (also
//    "frxDBUniversalTwoRozrach") the documents past due with the statutory
//    interest to today as the server counts it; the non-overdue call
//    ("STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP") also those not yet due. A payer
//    with nothing open prints the letter with empty positions;
//  - the interest and debit notes from the list, one row per document
//    ("..._NOTA_ODSETKOWA2", "CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA") or per
//    payer (the "_GRP" ones) under "frxDBUniversalOne", for the payer of
//    the request parameter "platnik=" and/or the chosen rows, with
//    NextNoteNumber as V_NrDok.
// The rows a user chose in the settlements list reach the server as keys
// in the session's tmp_Prn_Chk_GUID (SetCheckedFromDataSet) with the
// request parameter "Zaznaczone=1", never as statement text. Other request
// parameters: "data=" (the date interest runs to), "konto=",
// "konto_nazwa=", "czy_na_dzien=", "czy_wystawiona=".
//
//  - "R_KPKW", the cash voucher (KP, KW) whose GUID is the printed object:
//    "frxDBUniversalOne" the voucher, "frxDBUniversalTwo" the documents it
//    settles; SlownieKPKW its amount in words, V_KasaWN and V_KontoMA the
//    sides of the cash desk and of the account.
//  - "STPRN_ROZRACH_ZALEGLOSCI", the overdue list of the settlements
//    list's rows as the user filtered them (PresentForShell):
//    "frxDBZalegajacych" a row per document, or per settling document of
//    it when the user wants them shown;
//  - the compensation of the posting whose line (its key the printed
//    object, or Option B) is given: "frxDBKompensata" the compensated
//    documents; "STPRN_ROZRACH_KOMPENSATA" only a compensation whose
//    documents are settled to the grosz ("Nie można wykonać wydruku
//    kompensaty dla nierozliczonych zapisów" otherwise), "..._KOMPENSATA2"
//    as it stands.
//
// Option A "1" prints the texts in English (V_WN_MA "Db."/"Cr."), "2" in
// German; anything else in Polish.

#include "printing/presenter/AreaPresentRep.h"

namespace RozrachScenario {
inline const QString Wezwanie = QStringLiteral("STPRN_ROZRACH_WEZW_DO_ZAPLATY");
inline const QString WezwanieOstateczne = QStringLiteral("STPRN_ROZRACH_OST_WEZW_DO_ZAPLATY");
inline const QString WezwanieSadowe = QStringLiteral("STPRN_ROZRACH_SAD_WEZW_DO_ZAPLATY");
inline const QString WezwanieWlasne = QStringLiteral("STPRN_ROZRACH_WEZW_DO_ZAPLATY_WLASNE");
inline const QString WezwanieNieprzeterminowane = QStringLiteral("STPRN_ROZRACH_NIEPRZET_WEZW_DO_ZAP");
inline const QString WezwaniePrzedsadowe = QStringLiteral("STPRN_ROZRACH_OST_PRZEDSAD_WEZW");
inline const QString SkierowaniePozwu = QStringLiteral("STPRN_ROZRACH_SKIEROW_POZWU");
inline const QString NotaOdsetkowa = QStringLiteral("STPRN_ROZRACH_NOTA_ODSETKOWA2");
inline const QString NotaOdsetkowaGrp = QStringLiteral("STPRN_ROZRACH_NOTA_ODSETKOWAGRP");
inline const QString NotaObciazeniowa = QStringLiteral("CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA");
inline const QString NotaObciazeniowaGrp = QStringLiteral("CScenPRN_ROZRACH_NOTA_OBCIAZENIOWA_GRP");
inline const QString KPKW = QStringLiteral("R_KPKW");
inline const QString PotwSald = QStringLiteral("STPRN_POTW_SALD");
inline const QString Zaleglosci = QStringLiteral("STPRN_ROZRACH_ZALEGLOSCI");
inline const QString Kompensata = QStringLiteral("STPRN_ROZRACH_KOMPENSATA");
inline const QString Kompensata2 = QStringLiteral("STPRN_ROZRACH_KOMPENSATA2");
// The seven degrees of the call to pay, in the order the window lists them
// (keys within the scenario tables' 38 characters).
const QStringList &CallsToPay();
// The four notes from the list.
const QStringList &NotesFromList();
}   // namespace RozrachScenario

class TRRozrachPresentRep : public TRAreaPresentRep {
public:
    // "STPRN_POTW_SALD" over the settlements list: one complete
    // confirmation for each payer of the checked rows (the current row's
    // without one), as at the request parameter "data=" (today without
    // one), the print dialog for the first only, the bank account asked
    // once for the run. Any other scenario as the base presents it.
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    // The bank account the confirmations show, asked of the user (the
    // banks' choice, nothing on cancel); replaceable by tests.
    static std::function<QString()> &ChooseBankAccount();
    static inline const QString BankChoiceOffText =
        QStringLiteral("Aktywuj klucz: Wybor_rachunku_na_wydruku_potw_sald");
    // The payers the last serial run printed, in order (for tests).
    QStringList ConfirmedPayers;

    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;
    void Update_V_Values() override;

    // The state the variables read (for the window's tests).
    QString PrintLanguage() const { return m_language; }
    QString NoteNumber() const { return m_noteNumber; }
    QString CounterpartyAccountText() const { return m_counterpartyAccount; }
    // The next number of an interest note (kind 45) in the current year,
    // as the numbering would give it; replaceable by tests.
    static std::function<QString()> &NextNoteNumber();

protected:
    bool ActivateData() override;

private:
    bool activateCallToPay();
    bool activateNote();
    bool activateCashVoucher();
    bool activateCompensation();
    bool activateConfirmation();
    bool activateOverdueList();
    QString confirmationBank() const;
    QString m_chosenBank;
    bool m_inSerialRun = false;
    struct TCompensationTexts {
        QString Issued, Counterparty, Address, InternalNo;
    } m_compensation;
    QString currentCall() const;
    QString currentNote() const;
    QString translated(const QString &Text) const;
    QString m_language = QStringLiteral("pl");
    QString m_noteNumber;
    QString m_counterpartyAccount;
};
