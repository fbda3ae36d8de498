/*
 * Mails a set of documents one after another through a single presenter, then marks each one on
 * the server and, when the settings ask for it, closes it. The register's entry point only turns
 * the checked rows into a temporary table and passes on its name. The run reads the documents back
 * by SQL, so that table has to exist until the query has been opened. Settings are read once
 * before the loop and hold for the whole run. A cancel or a failed presentation leaves the loop
 * early, and the number mailed so far is still returned.
 */
#include "trade/registers/windows/OperacjeSerialMail.h"

#include "trade/documents/RPresentTools.h"
#include "trade/documents/ServerClose.h"
#include "trade/documents/ServerMarks.h"
#include "trade/registers/TradeOperations.h"
#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/windows/OperacjeReports.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "mail/ApplicationMailSender.h"
#include "net/MailSenderServer.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ScreenApplication.h"
#include "services/screen/BusyWindow.h"
#include "settings/RegKelt.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "shells/PersistentDataSetShell.h"

#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The one name used to create, read and drop the table. It has to satisfy
// OperacjeReports::IsCheckedTableName, or OperacjeSerialMailOf returns 0 without a message.
const QString serialMailTable = u"tmp_serprint"_s;

bool serialMailBool(const QString &Key, const QString &Section)
{
    // With no settings store every switch reads as false, so nothing is closed and EditBeforePost
    // is set to false.
    IRegKelt *store = RegKelt();
    return store && store->ReadBool(Key, false, Section);
}

QString serialMailText(const QString &Key, const QString &Default, const QString &Section = QString())
{
    // With no settings store the caller's default is used, so the run still has a subject, a body
    // and a file name template.
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

}   // namespace

int OperacjeSerialMail(TFDBCSprzedaz *Window)
{
    TPersistentDataSetBrowseShell *shell = Window->Shell();
    if (!shell || !ConnectSupport())
        return 0;
    // A false answer is told to the user as "none checked", and the run is not started.
    if (!CreateCheckedTempTable(shell, serialMailTable, false, false)) {
        ScreenMessage(OperacjeReports::NoneChecked);
        return 0;
    }
    // Set up only after the table has been created, so the early returns above drop nothing. It
    // fires once the run has returned or thrown, when the table is no longer read.
    const auto drop = qScopeGuard([shell] { DropCheckedTempTable(shell, serialMailTable); });
    return OperacjeSerialMailOf(serialMailTable);
}

int OperacjeSerialMailOf(const QString &Table)
{
    using namespace OperacjeSerialMailTexts;
    IConnectSupport *work = ConnectSupport();
    // The table name is put into the SQL text below with arg(), since an identifier cannot be
    // bound as a parameter. The check must therefore stay ahead of the query.
    if (!work || !OperacjeReports::IsCheckedTableName(Table))
        return 0;
    // The documents' rows as the server holds them, with the e-invoice
    // addresses of their payers.
    std::unique_ptr<TClientDataSet> docs = work->OpenQueryOwned(
        u"SELECT T.GUID, O.nrdokfin, O.status, O.rodzaj, K.Nazwa, IFNULL(KL.mail_efaktura, '') AS emails "
        "FROM %1 T JOIN opng O ON O.GUID = T.GUID AND O.deleted = 0 "
        "JOIN kontrah K ON K.GUID = O.kontrGUID "
        "LEFT JOIN kontrah_listy KL ON KL.KontrGUID = IF(IFNULL(O.platnikGUID, '') <> '', O.platnikGUID, O.kontrGUID) "
        "WHERE K.wysylacFVviaMail > 0 GROUP BY T.GUID ORDER BY MIN(O.idn)"_s.arg(Table));
    // A query that gave no dataset is treated like one with no rows. Stopping here also keeps
    // count above zero for the percentage in the loop.
    if (!docs || docs->IsEmpty()) {
        ScreenMessage(NoneToMail);
        return 0;
    }
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    if (!presenter) {
        ScreenMessage(PresentRepMissingMessage);
        return 0;
    }
    // Two separate roads lead to closing. The e-invoice rule closes unless "Nie zamykaj eFaktur po
    // wydruku" is set, while "ZamknijWydrukowanaOperacje" closes regardless of both: with all
    // three switches on, documents are closed.
    const bool closing = (serialMailBool(u"Oryginal eFaktur tylko mailem"_s, u"Wydruki\\FV"_s) &&
                          !serialMailBool(u"Nie zamykaj eFaktur po wydruku"_s, u"Wydruki\\FV"_s)) ||
        serialMailBool(u"ZamknijWydrukowanaOperacje"_s, QString());
    const QString subject = serialMailText(u"Domyslny_temat_maila"_s, u"Wysłanie dokumentu "_s);
    const QString body = serialMailText(u"Domyslna_tresc_maila_FV"_s, u"Prosimy zapoznać się z załącznikiem"_s);
    // The file name template is handed to the presenter as it stands; a placeholder such as
    // [nrdokfin] is not filled in here.
    const QString output =
        PresentMailFolder() + serialMailText(u"PDF_SzablonPliku"_s, u"[nrdokfin]"_s, u"Wydruki"_s);
    const bool editFirst = serialMailBool(u"MAPI_Edit_Before_Post"_s, u"Mail"_s);
    IApplicationMailSender *mail = ApplicationMailSender();

    const int count = docs->RecordCount();
    int mailed = 0;
    IBusyWindow &busy = Screen().Busy();
    busy.ShowBusyProgress(BusyAnimationNone, Title);
    busy.SetBusyCaption(Caption);
    busy.SetBusyRange(0, count, 1);
    busy.SetBusyProgressVisible(true);
    busy.SetBusyCancelAllowed(true);
    busy.SetBusyCancelled(false);
    // Closes the progress window on every way out, a break or an exception included. The session
    // below is declared later and so is destroyed first, before the window goes.
    const auto close = qScopeGuard([&busy] { busy.CloseBusy(); });
    // One SMTP connection and login carries the whole run.
    const TMailSession session;
    int position = 0;
    for (docs->First(); !docs->Eof(); docs->Next()) {
        ++position;
        // Integer percentage: document 1 of 3 shows 33, document 3 of 3 shows 100. Skipped
        // documents advance the position too.
        busy.SetBusyPosition(position, u"Wysyłka pozycji %1 z %2 (%3%)"_s.arg(position).arg(count).arg(
                                           position * 100 / count));
        const QString guid = docs->FieldByName(u"GUID"_s)->AsString();
        const QString number = docs->FieldByName(u"nrdokfin"_s)->AsString();
        busy.SetBusyText(u"Wysyłka dok.: "_s + number + u" - "_s + docs->FieldByName(u"Nazwa"_s)->AsString());
        // Lets a click on cancel be handled before the flag is tested. The flag is looked at once
        // per document, before its mail, so a document already begun is finished together with its
        // mark and close.
        busy.ProcessMessages();
        if (busy.GetBusyCancelled())
            break;
        const QString emails = docs->FieldByName(u"emails"_s)->AsString().trimmed();
        // A skipped document is neither counted, marked nor closed.
        if (emails.isEmpty()) {
            ScreenWarning(NoAddresses + u" ("_s + number + u")"_s);
            continue;
        }
        if (mail) {
            // The manager is set up again for each document, because the e-invoice flag depends on
            // the row: it is true only for rodzaj 1. Clear comes first, ahead of the settings made
            // here.
            if (TMAIL_GUI_ManagerPersist *m = mail->GetManager()) {
                m->Clear();
                m->SetSenderMode(u"ORG;"_s);
                m->EditBeforePost = editFirst;
                m->EInvoiceMail = docs->FieldByName(u"rodzaj"_s)->AsInteger() == 1;
            }
            // Addresses parted by commas become one per line. The replacement works on a copy, as
            // replace() changes the string it is called on.
            mail->SetTo(QString(emails).replace(u',', u'\n'));
            mail->SetSubject(subject + number);
            mail->SetBody(body);
        }
        // The mark and the close follow only a successful presentation. On failure the loop ends
        // with this document left out of the count.
        if (!presenter->PresentForGUID(Scenario, guid, pmMail, Variant(), Variant(u"NoDialog"_s),
                                       u"OutputPath="_s + output))
            break;
        // Counted before the mark and the close, so a refused close does not lower the returned
        // number.
        ++mailed;
        // The mail mark is the server's, set by its routine.
        SetDocumentMarkOnServer(u"EMAIL"_s, guid);
        // The status comes from the query made before the loop and may be out of date by now; the
        // server's answer below decides.
        if (closing && docs->FieldByName(u"status"_s)->AsInteger() != ClosedDocumentStatus) {
            // A close the server refuses (no right, the document gone) is
            // told with the server's text; a document another station has
            // closed meanwhile is passed over.
            try {
                const TServerCloseAnswer answer = CloseDocumentOnServer(guid, 0, CloseNote);
                if (!answer.Closed() && answer.Result != 2)
                    ScreenError(TRPresentTools::StatusErrorText + number + u": "_s + answer.Message);
            } catch (const Exception &e) {
                // Caught inside the loop, so one failed close does not stop the remaining
                // documents from being mailed.
                ScreenError(TRPresentTools::StatusErrorText + number + u": "_s + e.Message());
            }
        }
    }
    return mailed;
}
