/*
 * Turns a payment request, or the GUID of a document to be paid, into one new register line and
 * gets it stored. For a paid document the open amount, side and payer are read from opng first,
 * and the side picks the kind of line. CompleteRecord then sets the sign of the amount, and finish
 * either opens the editor or saves through the controller and calls the voucher printing.
 */
#include "settlements/cash/KasaBankPayments.h"

#include "settlements/cash/CashVoucherPrint.h"

#include "services/ServiceRegistry.h"

#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;
using namespace KasaBankKinds;

// Null while no editor is installed; finish then saves the line directly, even if the editor was
// asked for.
IKasaBankEditors *KasaBankEditors() { return Services::Get<IKasaBankEditors>(); }

TKasaBankLine TKasaBankPayments::BankPaymentLine(const TBankPaymentRequest &r)
{
    TKasaBankLine l;
    l.Rodzaj = r.Rodzaj;
    l.NrKasy = r.NrKasy;
    const QDate date = r.Date.isValid() ? r.Date : QDate::currentDate();
    l.DataWystaw = QDateToDateTime(date);
    l.Zaplacono = r.Amount;
    l.KontrGUID = r.PayerGUID;
    // The placeholder is used only when neither GUID nor name is known; with a GUID the name is
    // passed on as given, even empty.
    if (r.PayerGUID.isEmpty())
        l.KontrNazwa = r.PayerName.isEmpty() ? UnknownPayer : r.PayerName;
    else
        l.KontrNazwa = r.PayerName;
    l.Uwagi = r.Uwagi;
    l.Opis = r.Opis.startsWith(u' ') ? r.Opis.mid(1) : r.Opis;
    l.NrRaportu = r.NrRaportu.isEmpty() ? u"WB:"_s + date.toString(u"yyyy-MM-dd"_s) : r.NrRaportu;
    l.Rozrachunek = !r.PayerGUID.isEmpty();
    // Comes after the kind and amount are set, because the sign follows from the kind: 50 becomes
    // -50 for BNMA and stays 50 for BNWN.
    TKasaBankRules::CompleteRecord(l);
    return l;
}

TPaymentOutcome TKasaBankPayments::CreateBankPayment(const TBankPaymentRequest &Request)
{
    return finish(BankPaymentLine(Request), {}, Request.ShowEditor);
}

bool TKasaBankPayments::Remaining(const QString &GUID, Currency &Amount, bool &Debit, QString &Payer) const
{
    TSQLConnection *c = m_controller ? m_controller->Connection() : nullptr;
    if (!c)
        return false;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(Variant(GUID));
    std::unique_ptr<TSQLResult> r;
    // The remainder on the document's own side (a payable's settled sum is negative).
    c->Execute(u"SELECT IF(CWN, CKwota, -CKwota) - CRozliczone, CWN, platnikGUID FROM opng WHERE GUID = ? AND deleted = 0"_s,
               &p, &r);
    if (!r || r->RowCount() == 0)
        return false;
    Amount = r->Value(0, 0).IsNull() ? Currency() : r->Value(0, 0).ToCurrency();
    // A payable of 100 with -30 settled comes back as -100 + 30 = -70, and the caller gets 70; the
    // side travels separately in Debit.
    if (Amount < Currency())
        Amount = -Amount;
    Debit = r->Value(0, 1).ToInt() != 0;
    Payer = VarToStr(r->Value(0, 2));
    return true;
}

TPaymentOutcome TKasaBankPayments::CreateCashPaymentFor(const QString &PaidGUID, int NrKasy, bool FullRemaining,
                                                        bool ShowEditor, Currency Amount)
{
    TPaymentOutcome out;
    Currency remaining;
    bool debit = false;
    QString payer;
    if (!Remaining(PaidGUID, remaining, debit, payer)) {
        out.Refusal = u"Nie ma takiego dokumentu albo nie podlega rozrachunkom."_s;
        return out;
    }
    const Currency amount = FullRemaining ? remaining : (Amount < Currency() ? -Amount : Amount);
    // A sum that differs from the remainder in either direction counts as partial and asks for the
    // editor: with 100 remaining, 40 does so, while 100 does not unless ShowEditor is set.
    const bool partial = !FullRemaining && amount != remaining;
    TKasaBankLine l;
    // A receivable (debit side) is paid in: KP; a payable is paid out: KW.
    l.Rodzaj = debit ? KP : KW;
    l.NrKasy = NrKasy;
    l.DataWystaw = QDateToDateTime(QDate::currentDate());
    l.Zaplacono = amount;
    l.KontrGUID = payer;
    l.Rozrachunek = !payer.isEmpty();
    TKasaBankRules::CompleteRecord(l);
    return finish(l, {PaidGUID}, partial || ShowEditor);
}

TPaymentOutcome TKasaBankPayments::CreateBankPaymentFor(const QString &PaidGUID, int NrKasy, bool ShowEditor)
{
    TPaymentOutcome out;
    Currency remaining;
    bool debit = false;
    QString payer;
    if (!Remaining(PaidGUID, remaining, debit, payer)) {
        out.Refusal = u"Nie ma takiego dokumentu albo nie podlega rozrachunkom."_s;
        return out;
    }
    TBankPaymentRequest r;
    // A receivable comes in on the account (WN), a payable goes out (MA).
    r.Rodzaj = debit ? BNWN : BNMA;
    r.Amount = remaining;
    r.PayerGUID = payer;
    r.NrKasy = NrKasy;
    // The request holds no date or payer name, so the line is dated today and, without a payer
    // GUID, carries UnknownPayer.
    TKasaBankLine l = BankPaymentLine(r);
    l.Rozrachunek = !payer.isEmpty();
    return finish(l, {PaidGUID}, ShowEditor);
}

TPaymentOutcome TKasaBankPayments::finish(TKasaBankLine Line, const QStringList &Partners, bool ShowEditor)
{
    TPaymentOutcome out;
    if (ShowEditor) {
        if (IKasaBankEditors *editors = KasaBankEditors()) {
            out.Edited = true;
            // On a cancelled edit Done stays false and Refusal empty, so Edited is what tells it
            // from a refused save.
            out.Done = editors->EditNewLine(m_controller, Line, Partners);
            out.Line = Line;
            return out;
        }
    }
    std::vector<TKasaBankLine> lines{Line};
    std::map<size_t, QStringList> partners;
    // The key is the line's index in lines, where the single line sits at 0.
    if (!Partners.isEmpty())
        partners[0] = Partners;
    out.Refusal = m_controller ? m_controller->Save(lines, partners) : u"Brak połączenia z bazą danych."_s;
    out.Done = out.Refusal.isEmpty();
    // Taken from the vector after Save, not from the argument, so that the voucher call below gets
    // the line as Save left it.
    out.Line = lines.front();
    // A payment saved without the editor: its voucher as the settings want it.
    if (out.Done)
        CashVoucherPrint::PrintAfterSave(out.Line.GUID, out.Line.Rodzaj);
    return out;
}
