// TDSprzedaz: the register's actions on stored documents that go through
// the server or through lists the user ticks: the stock-taking of chosen
// goods, a WZ attached to a receipt, the invoice for a receipt, the returns
// of a sales representative's customers, the return correction's
// positions, the WZ without an invoice and the print positions.

#include "trade/sales/D_Sprzedaz.h"

#include "trade/corrections/ShellZwroty.h"
#include "trade/documents/DocumentSettings.h"
#include "trade/documents/OperListRoutines.h"
#include "trade/sales/INgPoCOMSprzed.h"
#include "trade/sales/PrintAfterIssue.h"
#include "trade/sales/ShlEOpPo.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "services/DbGuiSupport.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/TickedChoice.h"
#include "services/screen/ValueDialogs.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

Q_LOGGING_CATEGORY(lcRegisterActions, "tarnik.trade.sales")

int regActInt(TDataSet *ds, const QString &name)
{
    // A missing dataset, a missing column and a null value all come back as 0, so callers cannot
    // tell them from a stored 0.
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Gives an empty text where the dataset or the column is missing, which lets callers read optional
// columns without testing for them first.
QString regActText(TDataSet *ds, const QString &name)
{
    TField *f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

}   // namespace

// ---------------------------------------------------------------- stock-taking of chosen goods

QString TDSprzedaz::StockTakingOfGoods(int Warehouse, TDateTime Date, const QStringList &Goods)
{
    // The temporary table lives in one MySQL session, so creating it, filling it, calling the
    // procedure and dropping it must all go over the same connection. On another connection the
    // procedure would not see the goods.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        throw EDatabaseError(u"Brak połączenia z bazą danych"_s);
    // The goods go to the server as values in the session's own table; no
    // condition text is ever sent.
    work->ExecSQLText(u"CREATE TEMPORARY TABLE IF NOT EXISTS tmp_inwentaryzacja_towary "
                      "(idntowr VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY"_s);
    // CREATE ... IF NOT EXISTS keeps the rows of a table that is already there. If an earlier run
    // threw before its DROP, its goods would otherwise be mixed into this stock-taking.
    work->ExecSQLText(u"DELETE FROM tmp_inwentaryzacja_towary"_s);
    constexpr int chunk = 200;
    // Sends the goods in batches to bound the length of a statement and its number of parameters:
    // 450 goods go as 200, 200 and 50. An empty list skips the loop and leaves the table empty for
    // the procedure.
    for (qsizetype at = 0; at < Goods.size(); at += chunk) {
        const qsizetype n = std::min<qsizetype>(chunk, Goods.size() - at);
        TParams p;
        QStringList marks;
        for (qsizetype i = 0; i < n; ++i) {
            // One parameter is created for each (?) mark, in the same order. The two must stay in
            // step, because the marks carry no names.
            p.CreateParam(ftString, u"g%1"_s.arg(i)).SetValue(Goods.at(at + i));
            marks << u"(?)"_s;
        }
        // IGNORE lets a key given twice pass: the primary key keeps one row and the rest of the
        // batch still goes in.
        work->ExecuteWithParams(u"INSERT IGNORE INTO tmp_inwentaryzacja_towary (idntowr) VALUES "_s + marks.join(u", "_s),
                                &p);
    }
    TParams p;
    p.CreateParam(ftInteger, u"m"_s).SetValue(Variant(Warehouse));
    // The whole part of a TDateTime is the day and the fraction is the time, so floor sends the
    // bare date: 45000.75 becomes 45000.
    p.CreateParam(ftDate, u"d"_s).SetValue(Variant::FromDateTime(TDateTime(std::floor(double(Date)))));
    std::unique_ptr<TClientDataSet> row = work->OpenQueryOwned(
        u"CALL C_Zelto_Inwentaryzacja_Tools('Inwentaryzacja.for.Tag', '', '', '', '', :m, :d, '', '')"_s, &p);
    work->ExecSQLText(u"DROP TEMPORARY TABLE IF EXISTS tmp_inwentaryzacja_towary"_s);
    // The text is the server's message for the progress window. An empty one means that the
    // procedure returned no row or a blank message, while a failure arrives as an exception.
    return row && !row->IsEmpty() ? row->FieldByName(u"MSG"_s)->AsString() : QString();
}

// Asks for warehouses, date and goods in turn, and cancelling any of the three ends with false
// before the server has changed anything. True means that the run was carried out, not that each
// warehouse succeeded: refusals are reported to the user and do not alter the result.
bool TDSprzedaz::StockTakingForTag()
{
    bool confirmed = false;
    const QStringList warehouses = ChooseTickedKeys(
        StockWarehousesCaption,
        u"SELECT '0' AS Checked, IdnMagazynu AS Nr, symbol AS Symbol, Opis FROM Magazyny ORDER BY IdnMagazynu"_s,
        u"Nr"_s, {u"Checked"_s}, confirmed);
    if (!confirmed || warehouses.isEmpty())
        return false;
    TDateTime date = Now();
    if (!Screen().ValueDialogs().ExecuteEditDate(StockDateQuestion, date))
        return false;
    const QStringList goods = ChooseTickedKeys(
        StockGoodsCaption,
        u"SELECT '0' AS Checked, GUID, symbol AS Symbol, nazwa AS Nazwa FROM TowrNg WHERE deleted = 0 ORDER BY symbol"_s,
        u"GUID"_s, {u"Checked"_s, u"GUID"_s}, confirmed);
    // Unlike the warehouses above, an empty choice of goods is let through once confirmed, and
    // StockTakingOfGoods then calls the procedure with an empty table.
    if (!confirmed)
        return false;
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress)
        progress->Start(false, false, StockProgressTitle, StockProgressText);
    for (const QString &w : warehouses) {
        // The try stands inside the loop so that a refusal for one warehouse is reported and the
        // remaining ones are still worked through.
        try {
            const QString line = StockTakingOfGoods(w.toInt(), date, goods);
            if (progress)
                progress->AddStep(line);
        } catch (const std::exception &e) {
            qCWarning(lcRegisterActions) << "stock-taking of warehouse" << w << "refused:" << e.what();
            if (progress)
                progress->AddError(StockFailedText + u' ' + QString::fromUtf8(e.what()));
            else
                ScreenError(StockFailedText + u' ' + QString::fromUtf8(e.what()));
        }
        // The loop holds the GUI thread, so pending events are handled between warehouses to let
        // the progress window repaint.
        QCoreApplication::processEvents();
    }
    if (progress)
        progress->Finish();
    return true;
}

// ---------------------------------------------------------------- a WZ attached to a receipt

bool TDSprzedaz::AttachWZToReceipt(const QString &ReceiptGUID)
{
    // Works in two calls of the same server procedure, whose first argument selects the action:
    // one lists the WZ documents that can be attached, the other attaches the chosen one. Nothing
    // is changed before the user has both picked a row and answered the question.
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!work || !gui || ReceiptGUID.isEmpty())
        return false;
    TParams p;
    p.CreateParam(ftString, u"r"_s).SetValue(ReceiptGUID);
    std::unique_ptr<TClientDataSet> rows;
    try {
        rows = work->OpenQueryOwned(u"CALL opng_paragon_wz('Paragon.Attach.WZ.SELECT', '', :r, '', '')"_s, &p);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    if (!rows || rows->IsEmpty()) {
        ScreenWarning(NoWZText);
        return false;
    }
    // The key means nothing to the user, but it stays in the dataset because the choice is read
    // from it after the dialog.
    rows->FieldByName(u"GUID"_s)->SetVisible(false);
    if (!gui->ChoiceFromDataSetEx(AttachWZCaption, rows.get(), 600, 800, nullptr, QString()))
        return false;
    // The choice is taken from the dataset's current row, so nothing may move the cursor between
    // the dialog and this read.
    const QString wz = rows->FieldByName(u"GUID"_s)->AsString();
    if (wz.isEmpty() || !ScreenQuestion(AttachWZQuestion.arg(rows->FieldByName(u"NrDokMag"_s)->AsString()), true))
        return false;
    TParams a;
    a.CreateParam(ftString, u"r"_s).SetValue(ReceiptGUID);
    a.CreateParam(ftString, u"w"_s).SetValue(wz);
    try {
        std::unique_ptr<TClientDataSet> answer =
            work->OpenQueryOwned(u"CALL opng_paragon_wz('Paragon.Attach.WZ.from.GUID', '', :r, :w, '')"_s, &a);
        // The procedure reports a refusal in its answer row, not only by an error: Wynik 1 is
        // success, and for other values Komunikat holds the text to show. An answer without a row
        // counts as a refusal too.
        if (!answer || answer->IsEmpty() || answer->FieldByName(u"Wynik"_s)->AsInteger() != 1) {
            ScreenWarning(answer && !answer->IsEmpty() ? answer->FieldByName(u"Komunikat"_s)->AsString() : NoWZText);
            return false;
        }
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the invoice for a receipt

bool TDSprzedaz::PrintInvoiceForReceipt(const QString &GUID, int PrintKind, const std::function<bool(QString &)> &Choose)
{
    // Changes the receipt's counterparty where one is picked, then prints the document under an
    // invoice heading. The path depends on calc_ver: below 3 the loaded header is edited and saved
    // here, from 3 on a server procedure makes the change. Without a pick the first path still
    // prints the receipt as it stands, while the second returns false.
    if (GUID.isEmpty())
        return false;
    TINgPoCOMSprzed *c = Controller();
    // Covers the early returns and exceptions. The paths that reset the controller explicitly run
    // ResetController a second time through this guard, so it has to bear being repeated.
    auto reset = qScopeGuard([this] { ResetController(); });
    if (!c->ExecuteAction(18, Variant(GUID), false))
        return false;
    TDataSet *h = c->GetDataSet();
    const int kind = regActInt(h, u"rodzaj"_s);
    // Kinds 0 and 2 are accepted. Kind 2 is also what the renumbering below writes, so a document
    // already converted that way can be printed again.
    if (kind != 0 && kind != 2) {
        ScreenMessage(NotReceiptText);
        return false;
    }
    const bool renumber = DocSettingBool(u"FV_do_ZS_ze_zmiana_numeracji"_s, false);
    QString chosen;
    // Picked needs a callback, a confirmed choice and a key that is not empty. The order matters,
    // as an empty std::function throws when it is called.
    const bool picked = Choose && Choose(chosen) && !chosen.isEmpty();
    if (regActInt(h, u"calc_ver"_s) < 3) {
        const QString oldKontr = regActText(h, u"KontrGUID"_s);
        // Picking the counterparty the receipt already has saves nothing and goes straight on to
        // printing.
        if (picked && chosen != oldKontr) {
            // Every change goes in one save: a failure leaves the receipt
            // as it was and prints nothing.
            const QString oldPayer = regActText(h, u"platnikGUID"_s);
            const int oldForm = regActInt(h, u"sposobplatn"_s);
            TField *due = h->FindField(u"dataplatnosci"_s);
            const Variant oldDue = due ? due->Value() : Variant();
            const QString oldNumber = regActText(h, u"nrdokfin"_s);
            const int mode = c->AutoCreation;
            // AutoCreation is 0 just for this save. The guard puts the former mode back when the
            // block is left, also by the error returns, and so before the controller is reset
            // further down.
            c->AutoCreation = 0;
            auto back = qScopeGuard([c, mode] { c->AutoCreation = mode; });
            try {
                c->SetSkipApply(false);
                h->Edit();
                h->FieldByName(u"KontrGUID"_s)->SetAsString(chosen);
                // The payer is written back after KontrGUID, from the value read before the edit,
                // so that the receipt's own payer stays whatever setting the counterparty does to
                // this field. The payment form and the due date below follow the same order.
                h->FieldByName(u"platnikGUID"_s)->SetAsString(oldPayer);
                if (DocSettingBool(u"FV do paragonu - zostaw sposoby platnosci"_s, true)) {
                    // A payment form of 0 is turned into 1 and other forms are kept: 0 gives 1, 3
                    // stays 3.
                    h->FieldByName(u"sposobplatn"_s)->SetAsInteger(oldForm == 0 ? 1 : oldForm);
                    if (due)
                        due->SetValue(oldDue);
                }
                // Renumbering makes the document kind 2 and clears its number. The old number was
                // read before the edit, because after this block the added remark is the one place
                // in the header that still holds it. The remark is appended, so earlier remarks
                // stay.
                if (renumber) {
                    h->FieldByName(u"rodzaj"_s)->SetAsInteger(2);
                    h->FieldByName(u"uwagi"_s)->SetAsString(regActText(h, u"uwagi"_s) +
                                                            u" Faktura do paragonu nr \"%1\" "_s.arg(oldNumber));
                    h->FieldByName(u"nrdokfin"_s)->SetAsString(QString());
                }
                h->Post();
                c->ApplyChanges(-1);
            } catch (const std::exception &e) {
                ScreenError(InvoiceForReceiptFailedText.arg(QString::fromUtf8(e.what())));
                return false;
            }
            // A save can fail without an exception, so the controller's own flag is tested as well
            // before anything is printed.
            if (!c->ApplySucceeded) {
                ScreenError(InvoiceForReceiptFailedText.arg(QString()));
                return false;
            }
        }
    } else {
        // The server is about to change the same document, so the loaded copy is let go first. The
        // header pointer must not be used from here on.
        ResetController();
        if (!picked)
            return false;
        IConnectSupport *work = ConnectSupport();
        if (!work)
            return false;
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(GUID);
        p.CreateParam(ftString, u"k"_s).SetValue(chosen);
        try {
            std::unique_ptr<TClientDataSet> answer =
                work->OpenQueryOwned(u"CALL opng_Make_Paragon_to_STRU('UPDATE', :g, :k, '', '', '')"_s, &p);
            if (!answer || answer->IsEmpty() || answer->FieldByName(u"Wynik"_s)->AsInteger() != 1) {
                ScreenError(InvoiceForReceiptFailedText.arg(
                    answer && !answer->IsEmpty() ? answer->FieldByName(u"Komunikat"_s)->AsString() : QString()));
                return false;
            }
        } catch (const std::exception &e) {
            ScreenError(InvoiceForReceiptFailedText.arg(QString::fromUtf8(e.what())));
            return false;
        }
    }
    // Printing works from the GUID and not from the loaded header, so the controller is released
    // before the presenter runs.
    ResetController();
    const TIssuePresenter present = DocumentsIssuePresenter();
    // A change of counterparty is already saved at this point. False from here on therefore means
    // that nothing was printed, not that the document is unchanged.
    if (!DocSettingBool(u"Drukuj FV w FR3"_s, true, u"Wydruki\\FV"_s) || !present) {
        ScreenMessage(u"Wydruk niedostępny (QR)"_s);
        return false;
    }
    // The options are name=value entries, each ended by a carriage return. The heading is the same
    // in both cases; the setting for renumbering decides the second entry.
    const QString options = renumber ? u"NaglowekFaktury=Faktura VAT do paragonu\rPrintWithNoDialogs=1\r"_s
                                     : u"NaglowekFaktury=Faktura VAT do paragonu\rWymusRodzaj=1\r"_s;
    bool printed = false;
    try {
        printed = present(QString(), GUID, PrintKind, QString(), options);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // The status is set after a successful print only, so a print that was cancelled or failed
    // leaves the document's status alone.
    if (printed && DocSettingBool(u"ZamknijWydrukowanaOperacje"_s, false, QString()))
        SetStatus(GUID, -1, u"opng"_s);
    return printed;
}

bool TDSprzedaz::SetPrices(const QString &GUID)
{
    if (GUID.isEmpty())
        return false;
    ScreenMessage(SetPricesMissingText);
    return false;
}

// ---------------------------------------------------------------- returns of a representative's customers

bool TDSprzedaz::RegisterReturns(const std::function<bool(QString &)> &Choose)
{
    // Finds the chosen representative's customers with open WZ positions since a date and calls
    // CreateReturnDocument once for each of them. The result is true if at least one call answered
    // 1. An exception from one customer leaves the method and the remaining customers are not
    // handled.
    QString agent;
    if (!Choose || !Choose(agent) || agent.isEmpty())
        return false;
    // TDateTime counts in days, so the date offered is a week back.
    TDateTime since = Now() - 7;
    if (!Screen().ValueDialogs().ExecuteEditDate(ReturnsDateQuestion, since))
        return false;
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    // The time is cut off because the query compares with >=: a start of 45000.6 becomes 45000,
    // and documents from the morning of that day are still found.
    p.CreateParam(ftDate, u"d"_s).SetValue(Variant::FromDateTime(TDateTime(std::floor(double(since)))));
    p.CreateParam(ftString, u"a"_s).SetValue(agent);
    // A position counts as open when neither of the two link columns, IdnWZ and idnwz_guid, points
    // to another document. Grouping gives one row per customer, so five open positions make one
    // return document. MIN picks one symbol and name where the documents spell them differently.
    std::unique_ptr<TClientDataSet> customers = work->OpenQueryOwned(
        u"SELECT N.kontrGUID, MIN(N.kontrsymbol) AS KontrSymbol, MIN(N.KontrNazwa) AS KontrNazwa FROM oppo O "
        "JOIN opng N ON N.GUID = O.GUIDNg WHERE O.rodzaj = 10 AND O.IdnWZ = 0 AND O.idnwz_guid = '' "
        "AND N.deleted = 0 AND N.datawystaw >= :d AND N.AkwizytorGUID = :a AND N.kontrGUID <> '' "
        "GROUP BY N.kontrGUID ORDER BY N.kontrGUID"_s,
        &p);
    if (!customers || customers->IsEmpty())
        return false;
    const int total = customers->RecordCount();
    ScreenMessage(u"--%1."_s.arg(total));
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    // The guard closes the progress window on leaving by an exception too, as the calls in the
    // loop are not caught here.
    auto close = qScopeGuard([&progress] {
        if (progress)
            progress->Close();
    });
    if (progress) {
        progress->Start(true, false, u"Rejestracja zwrotów"_s, QString());
        progress->SetProgressMax(total);
    }
    bool any = false;
    int n = 0;
    for (customers->First(); !customers->Eof(); customers->Next()) {
        ++n;
        if (progress) {
            progress->SetProgressText(ReturnsStepText.arg(n).arg(total).arg(
                customers->FieldByName(u"KontrSymbol"_s)->AsString() + u' ' +
                customers->FieldByName(u"KontrNazwa"_s)->AsString()));
            progress->SetProgressPosition(n);
        }
        // The call stands to the left of ||, so it runs for each customer. With the operands
        // swapped, the first success would keep the remaining documents from being created.
        any = CreateReturnDocument(customers->FieldByName(u"kontrGUID"_s)->AsString(), 0) == 1 || any;
        QCoreApplication::processEvents();
    }
    return any;
}

bool TDSprzedaz::FillReturnCorrection(TDataSet *Positions, int Warehouse, const QString &KontrGUID)
{
    // Turns the customer's noted returns into positions of the correction. The rows are posted to
    // Positions and no more; applying them to the database is left to the caller.
    if (!Positions || !Positions->Active())
        return false;
    if (Warehouse <= 0) {
        ScreenMessage(ReturnCorrectionWarehouseText);
        return false;
    }
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return false;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    // Sums the notes per goods, so notes of 2 and 1.5 give one position of 3.5. Notes that cancel
    // out, such as 3 and -3, are dropped by HAVING, whose small threshold also removes the
    // remainders of floating-point sums.
    std::unique_ptr<TClientDataSet> noted = work->OpenQueryOwned(
        u"SELECT N.idnTowr, SUM(N.Ilosc) AS Ilosc FROM notatnik_zwrotow N JOIN TowrNg T ON T.GUID = N.idnTowr "
        "WHERE N.KontrGUID = :k AND N.Magazyn = 0 GROUP BY N.idnTowr HAVING SUM(N.Ilosc) > 0.0000001 "
        "ORDER BY N.idnTowr"_s,
        &p);
    if (!noted || noted->IsEmpty()) {
        ScreenMessage(ReturnCorrectionEmptyText);
        return false;
    }
    for (noted->First(); !noted->Eof(); noted->Next()) {
        Positions->Append();
        Positions->FieldByName(u"idntowr"_s)->SetAsString(noted->FieldByName(u"idnTowr"_s)->AsString());
        // The lookup needs idntowr to be set, and it runs before the warehouse and the quantity
        // are written so that it cannot replace either of them.
        PozycjeShell()->ServerLookupField(Positions->FieldByName(u"idntowr"_s));
        if (TField *f = Positions->FindField(u"DoMagazynu"_s))
            f->SetAsInteger(Warehouse);
        // A correction takes goods off, so the noted quantity changes sign: 3.5 becomes -3.5.
        // HAVING admits positive sums only, so the position is always negative.
        Positions->FieldByName(u"Ilosc"_s)->SetAsFloat(-noted->FieldByName(u"Ilosc"_s)->AsFloat());
        Positions->Post();
    }
    return true;
}

// ---------------------------------------------------------------- WZ without an invoice

bool TDSprzedaz::ShowWZWithoutInvoice(QString &GUID)
{
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *gui = DbGuiSupport();
    if (!work || !gui)
        return false;
    // The join with the positions selects documents with at least one open position, so a WZ with
    // two of its three positions already linked is still listed. GROUP BY reduces them to one row
    // per document, and the LEFT JOIN keeps documents whose counterparty record is missing.
    std::unique_ptr<TClientDataSet> rows = work->OpenQueryOwned(
        u"SELECT O.idn, O.nrdokfin, O.nrdokmag, O.kontrsymbol, SUBSTRING(K.nazwa, 1, 70) AS Nazwa, O.datawystaw, "
        "O.datasprzed, O.GUID FROM opng O JOIN oppo P ON P.GUIDNg = O.GUID LEFT JOIN kontrah K ON K.GUID = O.kontrGUID "
        "WHERE O.rodzaj = 10 AND O.deleted = 0 AND P.IdnWZ = 0 AND P.idnwz_guid = '' GROUP BY O.GUID "
        "ORDER BY O.datawystaw DESC, O.idn DESC"_s);
    if (!rows || rows->IsEmpty()) {
        ScreenMessage(u"Brak dokumentów WZ bez dokumentów finansowych."_s);
        return false;
    }
    rows->FieldByName(u"GUID"_s)->SetVisible(false);
    if (!gui->ChoiceFromDataSetEx(WZWithoutInvoiceCaption, rows.get(), 700, 500, nullptr, QString()))
        return false;
    // GUID is written after a confirmed choice only; the earlier returns leave the caller's value
    // as it was.
    GUID = rows->FieldByName(u"GUID"_s)->AsString();
    return !GUID.isEmpty();
}

// ---------------------------------------------------------------- print positions

TClientDataSet *TDSprzedaz::OpenPrintPositions(bool Grouped, bool Plain, const QString &UnitSuffix)
{
    // The result belongs to m_printPositions and is replaced by the next successful call, so the
    // caller must neither delete it nor keep it beyond that. Null means that there is no
    // connection or no open document.
    TINgPoCOMSprzed *c = Controller();
    IConnectSupport *work = ConnectSupport();
    TDataSet *h = c->GetDataSet();
    if (!work || !h || !h->Active() || h->IsEmpty())
        return nullptr;
    const int kind = regActInt(h, u"rodzaj"_s);
    TField *rate = h->FindField(u"kurs"_s);
    // Amounts are converted when the header's rate differs from 1, the kind is one of these four
    // and Plain is not asked for.
    const bool currency = !Plain && rate && rate->AsFloat() != 1.0 &&
        (kind == 50 || kind == 62 || kind == 80 || kind == 81);
    // The header decides whether to convert, but each position is divided by its own rate: a net
    // value of 430 at 4.30 prints as 100, while wartnetpln keeps 430. An ungrouped position
    // without VAT takes the stored wartnetWal as its gross value instead of dividing.
    QString values;
    if (Grouped)
        values = currency ? u"SUM(P.wartnet) AS wartnetpln, SUM(P.wartvat / P.kurs) AS wartvat, SUM(P.wartnet / P.kurs) "
                            "AS wartnet, SUM(P.wartbrt / P.kurs) AS wartbrt, MIN(P.cenabrt / P.kurs) AS cenabrt, "_s
                          : u"SUM(P.wartnet) AS wartnetpln, SUM(P.wartvat) AS wartvat, SUM(P.wartnet) AS wartnet, "
                            "SUM(P.wartbrt) AS wartbrt, MIN(P.cenabrt) AS cenabrt, "_s;
    else
        values = currency ? u"P.wartnet AS wartnetpln, P.wartvat / P.kurs AS wartvat, P.wartnet / P.kurs AS wartnet, "
                            "IF(P.wartvat = 0, P.wartnetWal, P.wartbrt / P.kurs) AS wartbrt, P.cenabrt / P.kurs AS "
                            "cenabrt, "_s
                          : u"P.wartnet AS wartnetpln, P.wartvat AS wartvat, P.wartnet AS wartnet, P.wartbrt AS wartbrt, "
                            "P.cenabrt AS cenabrt, "_s;
    // An invoice for warehouse documents prints the positions it took over.
    const QString where = regActInt(h, u"fvrudowz"_s) != 0 ? u"P.idnwz_guid = :g"_s : u"P.GUIDNg = :g"_s;
    // The unit's suffix is the program's own text, never the user's.
    const QString unit = UnitSuffix.isEmpty() ? u"J.Nazwa"_s
                                              : u"CONCAT(J.Nazwa, %1)"_s.arg(work->GetConnection()->QuotedString(UnitSuffix));
    // Both lists give their columns the same names, so that a print can use either. In the grouped
    // one, columns outside the GROUP BY need an aggregate: quantities are summed, and MIN gives
    // the merged line its lowest Lp.
    const QString columns = Grouped
        ? u"MIN(P.lp) AS Lp, P.usluga, P.kurs, P.idntowr, MIN(P.towrsymb) AS towrsymb, MIN(P.towrnazwa) AS towrnazwa, "
          "P.cenanet, P.rabat, P.idnvat, SUM(P.ilosc) AS Ilosc, SUM(P.iloscdo) AS IloscDo, "
          "MIN(IFNULL(J.Nazwa, '')) AS Jednostka, SUM(P.wartnetWal) AS wartnetWal, MIN(zn.nrzamw) AS nrzamw, "_s
        : u"P.lp AS Lp, P.usluga, P.kurs, P.idntowr, P.towrsymb, P.towrnazwa, P.cenanet, P.rabat, P.idnvat, "
          "P.ilosc AS Ilosc, P.iloscdo AS IloscDo, IFNULL(%1, '') AS Jednostka, P.wartnetWal, zn.nrzamw, "_s.arg(unit);
    QString sql = u"SELECT "_s + columns + values +
        u"MIN(N.waluta) AS waluta FROM oppo P JOIN opng N ON N.GUID = :n LEFT JOIN Jednostki J ON J.idn = P.jednostka "
        "LEFT JOIN zmpo zp ON zp.GUID = P.GUIDzm AND P.GUIDzm <> '' LEFT JOIN zmng zn ON zn.GUID = zp.idnng "
        "WHERE "_s + where;
    // Positions 2 and 5 of the same goods, price, discount, VAT rate and exchange rate, with
    // quantities 3 and 4, become one line with Lp 2 and quantity 7; groups that come to zero or
    // less are left out. The ungrouped query must lose its MIN, because an aggregate without GROUP
    // BY would reduce the whole list to one row.
    if (Grouped)
        sql += u" GROUP BY P.idntowr, P.cenanet, P.rabat, P.idnvat, P.usluga, P.kurs HAVING Ilosc > 0 ORDER BY Lp"_s;
    else
        sql = sql.replace(u"MIN(N.waluta)"_s, u"N.waluta"_s) + u" ORDER BY P.lp, zn.nrzamw"_s;
    const QString guid = regActText(h, u"GUID"_s);
    TParams p;
    p.CreateParam(ftString, u"n"_s).SetValue(guid);
    p.CreateParam(ftString, u"g"_s).SetValue(guid);
    std::unique_ptr<TClientDataSet> all = work->OpenQueryOwned(sql, &p);
    // Takes the deposits from the same result through a second cursor with its own filter, so the
    // two filters split one set of rows between them and the server is asked once.
    FilterDeposits(all.get());
    // Deposits are printed apart.
    all->SetFilter(u"usluga <> 2"_s);
    all->SetFiltered(true);
    // The former positions are freed here, after FilterDeposits has already dropped the cursor
    // cloned from them.
    m_printPositions = std::move(all);
    return m_printPositions.get();
}

void TDSprzedaz::FilterDeposits(TDataSet *DataSet)
{
    // Dropped before the checks, so that a null, closed or unsuitable dataset leaves no deposits
    // of the previous document behind.
    m_printDeposits.reset();
    auto *source = dynamic_cast<TClientDataSet *>(DataSet);
    if (!source || !source->Active())
        return;
    m_printDeposits = std::make_unique<TClientDataSet>();
    m_printDeposits->CloneCursor(source, false, false);
    m_printDeposits->SetFilter(u"usluga = 2"_s);
    m_printDeposits->SetFiltered(true);
}

// ---------------------------------------------------------------- order positions realised by the document

int TDSprzedaz::RealizeOrderPositions(bool Choose, const QStringList &OrderGUIDs)
{
    // Collects the open order positions that fit the document and hands them to the controller.
    // Returns how many were handed over; 0 also stands for a cancelled choice, an unsuitable kind
    // and an empty list.
    TINgPoCOMSprzed *c = Controller();
    IConnectSupport *work = ConnectSupport();
    TDataSet *h = c->GetDataSet();
    if (!work || !work->GetConnection() || !h || !h->Active() || h->IsEmpty())
        return 0;
    TSQLConnection *connection = work->GetConnection();
    const int kind = regActInt(h, u"rodzaj"_s);
    const QString counterparty = connection->QuotedString(regActText(h, u"kontrGUID"_s));
    QString where;
    // The document's kind decides which orders fit. The first two groups look for orders of the
    // same counterparty, each with its own order kinds; kind 9 matches by its source warehouse
    // instead. Other kinds realise no orders.
    if (kind == 0 || kind == 1 || kind == 2 || kind == 10 || kind == 50 || kind == 80)
        where = u"O.rodzaj IN (27, 52) AND N.kontrGUID = %1"_s.arg(counterparty);
    else if (kind == 5 || kind == 12 || kind == 62 || kind == 81)
        where = u"O.rodzaj IN (28, 74) AND N.kontrGUID = %1"_s.arg(counterparty);
    else if (kind == 9)
        where = u"O.rodzaj = 91 AND O.idnmagazyn = %1"_s.arg(regActInt(h, u"zmagazynu"_s));
    else
        return 0;
    // The list of orders counts only when the user is not asked. Without a choice and without a
    // list, all open positions that fit the document are taken.
    if (!Choose && !OrderGUIDs.isEmpty()) {
        QStringList quoted;
        for (const QString &g : OrderGUIDs)
            quoted << connection->QuotedString(g.trimmed());
        where += u" AND N.GUID IN (%1)"_s.arg(quoted.join(u", "_s));
    }
    auto list = std::make_unique<TJSQLClientDataSet>();
    list->SetSQLConnection(connection);
    // ABS makes the test work for negative quantities too: -5 ordered with -2 realised is still
    // open, and DoRealizacji is -3. A position of 10 with 4 realised gives 6, and one realised in
    // full drops out.
    list->SetCommandText(
        u"SELECT '0' AS Selected, O.terminrealizacji, N.nrzamw AS NrZamw, N.nrzamwkontr AS NrZamwKontr, O.idn, "
        "O.idnng AS IdnNG, O.idntowr, IF(O.towrnazwa <> '', O.towrnazwa, ' ') AS towrnazwa, O.ilosc, "
        "O.ilosc - O.zrealizowano AS DoRealizacji, O.zrealizowano, O.usluga, O.idnmagazyn, O.rodzaj, O.GUID, "
        "O.MagTyp AS magtyp, 0.0 AS cenanet, 1.0 AS kurs FROM zmng N INNER JOIN zmpo O ON O.idnng = N.GUID WHERE "_s +
        where + u" AND ABS(O.zrealizowano) < ABS(O.ilosc) AND O.permanentne <> 1 ORDER BY N.nrzamw, O.idn"_s);
    list->Open();
    if (list->IsEmpty()) {
        ScreenMessage(NoOrderPositionsText);
        return 0;
    }
    // These columns are hidden but still needed: Selected holds the tick and the others travel
    // with the row to the controller.
    for (const char16_t *hidden : {u"Selected", u"idn", u"IdnNG", u"GUID", u"idntowr", u"rodzaj", u"magtyp"})
        if (TField *f = list->FindField(QString::fromUtf16(hidden)))
            f->SetVisible(false);
    if (TField *f = list->FindField(u"towrnazwa"_s)) {
        f->SetDisplayLabel(u"Nazwa towaru"_s);
        f->SetDisplayWidth(25);
    }
    if (TField *f = list->FindField(u"terminrealizacji"_s))
        f->SetDisplayLabel(u"Term.realizacji"_s);
    // The orders hold no prices of their own yet: the document prices them.
    if (Choose) {
        IDbGuiSupport *gui = DbGuiSupport();
        TClientDataSetBrowseShell shell;
        shell.Setup(list.get(), list->GetSQLDataSet(), TPersistentDataSetShell::kkPlain, u"z"_s, u"GUID"_s);
        shell.CheckFieldName = u"Selected"_s;
        if (!gui || !gui->ChoiceChecked(OrderPositionsCaption, &shell, 350, 700, nullptr, QString()))
            return 0;
        // Leaves the ticked rows alone visible, so that the count and the controller below both
        // work on the choice. Without the filter the unticked positions would be realised as well.
        list->SetFilter(u"Selected = '1'"_s);
        list->SetFiltered(true);
    }
    const int taken = list->RecordCount();
    if (taken == 0)
        return 0;
    // The list is destroyed when this method returns, so the controller has to take over what it
    // needs during the call.
    c->RealiseOrdersIntoPozycje(list.get());
    return taken;
}
