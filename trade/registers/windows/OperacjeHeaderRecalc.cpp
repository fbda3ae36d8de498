/*
 * Recalculates document headers from their positions by one of two routes, chosen by the
 * calculation version: the server's edit copy or the sales module's classic controller. A single
 * document reports failure by returning false, with a reason if one is known, or by raising. The
 * run over the whole view first copies its rows into a list, then saves the documents one by one
 * and turns each failure into an error line, so the remaining documents are still processed.
 * Afterwards the register is reopened on the row that was current.
 */
#include "trade/registers/windows/OperacjeHeaderRecalc.h"

#include "trade/registers/windows/F_DBCSprzedaz.h"

#include "trade/editors/C_OpngE.h"
#include "trade/editors/EditCopyCall.h"
#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/INgPoCOMSprzed.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "grids/JDBGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

bool recalcOnEditCopy(const QString &Guid)
{
    // A refusal returns false without filling a reason, so callers on this route must cope with an
    // empty one.
    if (TShellOpngE::InitEdit(Guid, u"EDIT"_s) != 0)
        return false;
    IConnectSupport &work = EditCopyWork();
    const auto call = [&work, &Guid](const QString &sql) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(Guid);
        work.ExecuteWithParams(sql, &p);
    };
    try {
        // The three runs, the middle one with an empty name, come before the actions below, which
        // post the copy, apply it and end the edit.
        for (const QString &run : {u"before.run"_s, QString(), u"after.run"_s})
            call(u"CALL Opng_E_Run('%1', ?, '', '', '')"_s.arg(run));
        // The apply counts the VAT table and the totals from every position.
        for (const char16_t *action : {u"Post", u"Apply", u"ApplyAndClear", u"End"})
            call(u"CALL opng_E_Let('%1', ?, '', '')"_s.arg(QString::fromUtf16(action)));
    } catch (const Exception &) {
        // The started copy is cleared before the same exception is passed on, so a failed document
        // does not keep its copy.
        TShellOpngE::Let(u"Clear"_s, Guid, QString(), QString());
        throw;
    }
    return true;
}

bool recalcClassic(const QString &Guid, QString *Reason)
{
    TDSprzedaz *module = DSprzedaz();
    if (!module) {
        if (Reason)
            *Reason = u"Moduł danych sprzedaży nie jest dostępny."_s;
        return false;
    }
    TINgPoCOMSprzed *c = module->Controller();
    // The controller belongs to the shared module, so its flags are saved here and put back by the
    // guard below on every way out, including an exception. The guard also resets the controller,
    // so no document stays loaded in it.
    const bool quiet = c->Quiet, unattended = c->Unattended, progress = c->ShowSaveProgress;
    c->Quiet = true;
    c->Unattended = true;
    c->ShowSaveProgress = false;
    const auto reset = qScopeGuard([module, c, quiet, unattended, progress] {
        c->Quiet = quiet;
        c->Unattended = unattended;
        c->ShowSaveProgress = progress;
        module->ResetController();
    });
    if (!c->ExecuteAction(18, Variant(Guid), false)) {
        if (Reason)
            *Reason = u"Dokumentu nie można otworzyć do edycji."_s;
        return false;
    }
    TDataSet *h = c->GetDataSet();
    // This exit gives no reason; the run over the view then reports the document by its line
    // alone.
    if (!h || h->IsEmpty())
        return false;
    // The header must be in an editing state before the VAT table is counted, since the results
    // are written into it.
    if (h->State() != dsEdit && h->State() != dsInsert)
        h->Edit();
    c->RecalcVatTable(true);
    if (h->State() == dsEdit || h->State() == dsInsert)
        h->Post();
    c->ApplyChanges(-1);
    // The outcome is read from ApplySucceeded rather than from the call itself, so false here
    // means the save did not go through.
    if (!c->ApplySucceeded && Reason)
        *Reason = u"Zapis dokumentu nie powiódł się."_s;
    return c->ApplySucceeded;
}

// Versions 1, 3, 4 and above take the edit copy, while 0 and 2 go to the classic controller.
bool isEditCopyVersion(int CalcVer) { return CalcVer == 1 || CalcVer >= 3; }

QString recalcRowText(TDataSet *Rows, const QString &Name)
{
    TField *f = Rows->FindField(Name);
    return f ? f->AsString() : QString();
}

void recalcReread(TFDBCSprzedaz *Window, const QString &Guid)
{
    // The shell is closed and refreshed before the document is located, because the position has
    // to be set in the newly read rows. The footer follows, so that it matches them.
    Window->Shell()->Close();
    Window->Shell()->Refresh(false);
    if (!Guid.isEmpty())
        Window->LocateDocument(Guid);
    Window->UpdateFooter();
    if (Window->GL)
        Window->GL->setFocus();
}

}   // namespace

bool RecalculateDocumentHeader(const QString &Guid, int CalcVer, QString *Reason)
{
    if (Guid.isEmpty())
        return false;
    // Reason is passed on the classic route only; for an edit copy it stays as the caller gave it.
    return isEditCopyVersion(CalcVer) ? recalcOnEditCopy(Guid) : recalcClassic(Guid, Reason);
}

int RecalculateViewHeaders(TFDBCSprzedaz *Window, QStringList *Errors)
{
    TDataSet *rows = Window && Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
    if (!rows || !rows->Active() || rows->IsEmpty())
        return 0;
    struct TRow {
        QString guid, line;
        int calcVer;
    };
    // The rows are taken first: each save changes what the view holds.
    QList<TRow> list;
    // Remembered before the walk below moves the cursor, so that the register can return to this
    // row at the end.
    const QString current = recalcRowText(rows, u"GUID"_s);
    rows->DisableControls();
    {
        // The inner block ends the guard's life as soon as the rows are copied, so the controls
        // are enabled again before the first save, or at once if reading a row raises.
        const auto enable = qScopeGuard([rows] { rows->EnableControls(); });
        for (rows->First(); !rows->Eof(); rows->Next()) {
            TField *date = rows->FindField(u"datawystaw"_s);
            // The three texts go in through a single arg call, which replaces the markers in one
            // pass, so a symbol that itself contains "%1" is left as it is.
            list.append({recalcRowText(rows, u"GUID"_s),
                         RecalcViewLine.arg(date ? FormatDateTime(u"yyyy-mm-dd"_s, date->AsDateTime()) : QString(),
                                            recalcRowText(rows, u"idn"_s), recalcRowText(rows, u"KontrSymbol"_s)),
                         rows->FieldByName(u"Calc_Ver"_s)->AsInteger()});
        }
    }
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, true, RecalcViewCaption, u"Start"_s);
        progress->SetProgressMax(int(list.size()));
    }
    int done = 0, n = 0;
    {
        // The register is read again when this block is left, whether after the last row, a cancel
        // or an exception, and before the progress window is finished.
        const auto restore = qScopeGuard([Window, current] { recalcReread(Window, current); });
        for (const TRow &row : std::as_const(list)) {
            if (progress) {
                // Cancelling takes effect between documents. Cancelled after the fourth of ten,
                // the run keeps those four results and does not start the fifth.
                if (progress->GetCancelled())
                    break;
                progress->AddStep(row.line);
                progress->SetProgressPosition(++n);
            }
            QString reason, error;
            // A failure is caught per document: with ten rows, one refused and one raising, the
            // result is 8 and there are two error lines.
            try {
                if (RecalculateDocumentHeader(row.guid, row.calcVer, &reason))
                    ++done;
                else
                    error = reason.isEmpty() ? row.line : row.line + u": "_s + reason;
            } catch (const Exception &e) {
                error = row.line + u": "_s + e.Message();
            }
            if (!error.isEmpty()) {
                if (Errors)
                    Errors->append(error);
                if (progress)
                    progress->AddError(error);
            }
            // Pending events are handled after each document, so the progress window can repaint
            // and a click on its cancel button is noticed before the next one.
            QCoreApplication::processEvents();
        }
    }
    if (progress)
        progress->Finish();
    return done;
}

TOperacjeRecalcActions AddOperacjeRecalcActions(TFDBCSprzedaz *Window)
{
    TOperacjeRecalcActions actions;
    actions.Current = new QAction(u"Uzgodnij wartości operacji"_s, Window);
    actions.Current->setObjectName(u"ActionUzgodnijWartosciOperacji"_s);
    QObject::connect(actions.Current, &QAction::triggered, Window, [Window] {
        TDataSet *rows = Window->Shell() ? Window->Shell()->GetDataSet() : nullptr;
        if (!rows || !rows->Active() || rows->IsEmpty())
            return;
        const QString guid = recalcRowText(rows, u"GUID"_s);
        QString reason;
        try {
            // The register is read again only after a successful save. A false result with no
            // reason shows nothing here.
            if (RecalculateDocumentHeader(guid, rows->FieldByName(u"Calc_Ver"_s)->AsInteger(), &reason))
                recalcReread(Window, guid);
            else if (!reason.isEmpty())
                ScreenWarning(reason);
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
    });
    actions.View = new QAction(u"Przelicz nagłówki operacji w widoku,"_s, Window);
    actions.View->setObjectName(u"ActionUzgodnijWartosciOperacjiwWidoku"_s);
    QObject::connect(actions.View, &QAction::triggered, Window, [Window] { RecalculateViewHeaders(Window); });
    Window->MenuDane->addAction(actions.Current);
    Window->MenuDane->addAction(actions.View);
    return actions;
}
