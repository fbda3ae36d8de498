/*
 * Prints the voucher of a cash document of kind 20 or 21, by hand or right after saving.
 * PrintAfterSave turns the settings and the kind's PrintAutomat into a rule through AfterSaveRule,
 * asks if the rule says so, and then goes the same way as a print by hand.
 */
#include "settlements/cash/CashVoucherPrint.h"

#include "connection/ConnectSupport.h"
#include "db/Params.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

bool CashVoucherPrint::HasVoucher(int Rodzaj) { return Rodzaj == 20 || Rodzaj == 21; }

int CashVoucherPrint::AfterSaveRule(int Rodzaj)
{
    IRegKelt *reg = RegKelt();
    if (!reg || !HasVoucher(Rodzaj))
        return 0;
    // Either setting is enough, but the first must be exactly 1 while the second counts with any
    // value but 0.
    const bool wanted = reg->ReadInteger(u"Drukowac_KPKW_po_zarejestrowaniu"_s, 0, u"Wydruki\\KPKW"_s) == 1 ||
                        reg->ReadInteger(u"Drukuj KP_KW po operacji splaty"_s, 0, u"Wydruki\\KPKW"_s) != 0;
    if (!wanted || reg->ReadInteger(u"Drukuj FV w FR3"_s, 1, u"Wydruki\\FV"_s) == 0)
        return 0;
    // Stays -1 when there is no connection support, no row or a NULL value, and so ends as 1,
    // print.
    int automat = -1;
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(Rodzaj));
        Variant v;
        if (work->GetValue(u"SELECT PrintAutomat FROM operdoc WHERE rodzaj = :r"_s, u"PrintAutomat"_s, v, &p) &&
            v.HasValue())
            automat = v.ToInt();
    }
    return automat == 0 ? 0 : automat == 2 ? 2 : 1;
}

std::function<std::unique_ptr<IPresentRep>()> &CashVoucherPrint::Make()
{
    // Kept for the program's run and handed out by reference, so a replaced factory serves later
    // prints.
    static std::function<std::unique_ptr<IPresentRep>()> make = [] { return NewPresentRep(PresentRepRozrach); };
    return make;
}

bool CashVoucherPrint::Print(const QString &GUID, int Rodzaj, TPresentMode Mode)
{
    if (GUID.isEmpty() || !HasVoucher(Rodzaj)) {
        ScreenMessage(NotAVoucher);
        return false;
    }
    std::unique_ptr<IPresentRep> presenter = Make() ? Make()() : nullptr;
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return false;
    }
    return presenter->PresentForGUID(Scenario, GUID, Mode, Variant(), Variant(), QString());
}

bool CashVoucherPrint::PrintAfterSave(const QString &GUID, int Rodzaj)
{
    const int rule = AfterSaveRule(Rodzaj);
    // The question comes up only for rule 2; a refusal returns false, just as rule 0 does.
    if (rule == 0 || (rule == 2 && !ScreenQuestion(Question, true)))
        return false;
    return Print(GUID, Rodzaj, pmPrint);
}
