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
//    settles, "frxDBKPKW" a row per copy and settled document (Egzemplarz
//    "ORYGINAŁ" and "KOPIA" while Wydruk\KPKW_Oryginal_Widoczne is on,
//    one unmarked copy otherwise; the documents only while
//    Wydruki\"KP/KW drukowanie listy rozliczanych dokumentow" is on, 2:
//    asked); SlownieKPKW its amount in words (of its absolute value),
//    V_KasaWN and V_KontoMA the sides of the cash desk and of the account,
//    V_NumerKPKW its number (the report's with Wydruki\KPKW\"KP/KW
//    drukowanie numeru raportu"), V_TytulKPKW, V_WystawcaKPKW, V_NIPKPKW.
//  - "STPRN_ROZRACH_RAPKASOWY_STANDARD" (and "..._RAPKASOWY" for a desk in
//    another currency), the cash report "nrraportu=" of the desk
//    "nrkasy=" (with "bank=1" the bank statement of that number and the
//    date "data=" of the bank): "frxDBRaportKasowy" its documents (WN, MA, bo),
//    "frxDBRaportKasowyNaglowek" its sums; V_Title "Raport kasowy nr: …",
//    V_OpisExtra the request's "opis=".
//  - "STPRN_POTW_SALD" (Polish) and "STPRN_POTW_SALD_WAL" (Option A "1"
//    English, "2" German), the balance confirmation of the payer whose GUID
//    is the printed object as at "data=", in the settlement currency
//    "Waluta=", of the account "kontofk=" (empty: every account).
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
inline const QString PotwSaldWal = QStringLiteral("STPRN_POTW_SALD_WAL");
inline const QString Zaleglosci = QStringLiteral("STPRN_ROZRACH_ZALEGLOSCI");
inline const QString RaportKasowy = QStringLiteral("STPRN_ROZRACH_RAPKASOWY_STANDARD");
inline const QString RaportKasowyWal = QStringLiteral("STPRN_ROZRACH_RAPKASOWY");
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
    // The bank account the confirmations show, asked of the user (the
    // banks' choice, nothing on cancel) on the first confirmation of a
    // run; the later ones of the run (Option B "NoDialog") show the same.
    // Replaceable by tests.
    static std::function<QString()> &ChooseBankAccount();
    static inline const QString BankChoiceOffText =
        QStringLiteral("Aktywuj klucz: Wybor_rachunku_na_wydruku_potw_sald");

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
    void BeforePrepareSection(TFRCollectorItem &Item) override;

private:
    bool activateCallToPay();
    bool activateNote();
    bool activateCashVoucher();
    bool activateCompensation();
    bool activateCashReport();
    bool activateConfirmation();
    bool activateOverdueList();
    bool isConfirmation() const;
    QString confirmationBank() const;
    QString m_chosenBank;
    struct TVoucherTexts {
        QString Number, Title, Nip;
        bool Settled = false;
        bool DefaultPrinter = true;
    } m_voucher;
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
