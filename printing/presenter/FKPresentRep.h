#pragma once
// TRFKPresentRep: the bookkeeping printouts (what NewPresentRep(PresentRepFK)
// gives), on the common frame of the area presenters:
//  - "R_PK", the accounting voucher of one document (the printed object
//    is zapisy.idnoper): "frxDBUniversalOne" and "frxDBUniversalOneFK" the
//    voucher's lines (the header fields on each), "frxDBUniversalTwo" and
//    "frxDBUniversalTwoFK" the same lines for the positions band;
//  - "R_PK_SER" through PresentForShell: the voucher of every document of
//    the shell's checked entries, each document once however many of its
//    entries are checked, each a complete request of its own; the print
//    dialog shows for the first only.
//  - "R_SALDAIOBROTY", the balances and turnovers statement through
//    PresentForShell: "frxDBUniversalOneFK" (and "frxDBUniversalOne") the
//    rows of the balances window as it lists them, "frxDBUniversalTwoFK"
//    one row of its sums, which the window sends as the request's
//    parameters (SumBO_WN=..., the same figures its panel shows), so the
//    paper and the window never differ.
//  - "FK_DZ_ROZ_ZAP_KS", the extended entries report of the balances
//    window: each listed account with its figures and the entries of it
//    and of the accounts below it within the window's period (DataOd,
//    DataDo), read by fr_zelto_fk_konto; refused when the period is not
//    given or lies outside the active year (RokOd, RokDo).
// The lines come from fr_zelto_fk, which reads only entries on accounts
// the logged person sees; the checked entries reach it as keys in the
// session's tmp_Prn_Chk_GUID.

#include "printing/presenter/AreaPresentRep.h"

inline const QString FKVoucherScenario = QStringLiteral("R_PK");
inline const QString FKSerialVoucherScenario = QStringLiteral("R_PK_SER");
inline const QString FKBalancesScenario = QStringLiteral("R_SALDAIOBROTY");
inline const QString FKExtendedEntriesScenario = QStringLiteral("FK_DZ_ROZ_ZAP_KS");

class TRFKPresentRep : public TRAreaPresentRep {
public:
    bool PresentForShell(const QString &Scenario, TClientDataSetBrowseShell *Shell, TPresentMode Mode,
                         const Variant &OptionA, const Variant &OptionB, const QString &Params) override;
    void RepGetValue(const QString &Name, Variant &Value) override;
    bool GetReportValue(const QString &Name, Variant &Value) override;
    static inline const QString NothingCheckedMessage = QStringLiteral("Żadna pozycja nie została zaznaczona");
    static inline const QString PeriodOutsideYearMessage =
        QStringLiteral("Wybrany zakres dat nie jest zgodny z okresem obrachunkowym.\rWybierz zakres dat zgodny z "
                       "aktywnym rokiem obrachunkowym\rWydruk anulowany");

    // The documents the last serial run printed, in order (for tests).
    QStringList SerialDocuments;

protected:
    bool ActivateData() override;

private:
    bool serialVoucher(TClientDataSetBrowseShell *Shell, TPresentMode Mode, const QString &Params);
    bool balancesData();
    bool extendedEntriesData();
    QString m_title, m_filters;
};
