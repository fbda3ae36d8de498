/*
 * Builds the declaration kind for JPK_V7 by taking the VAT-7 kind and swapping in its own send,
 * receipt and check steps. Sending reads the signed version from the run, hands its text to a
 * one-file sender, waits for the session to end and then asks for the receipt by the reference
 * number the session left in the file object. A later receipt request starts from the number
 * stored in the row instead. Both roads end in the same handler, which stores the receipt only at
 * status 200. Exceptions from Send and FetchUPO pass to the caller.
 */
#include "tax/jpk_send/JpkV7Kind.h"

#include "tax/declarations/EDocText.h"
#include "tax/jpk_send/JpkXmlSender.h"

#include <QThread>

namespace {

// The sender and its file object for one document, as the wizard makes them.
std::unique_ptr<TJPKXMLOneFileSender> makeSender(TEDeclarationRun &run, TJPKXML *&file)
{
    auto sender = std::make_unique<TJPKXMLOneFileSender>();
    file = new TJPKXML;
    // From here the sender owns the object and file is only borrowed, so the callers keep the
    // sender alive for as long as they use file.
    sender->SetJPKXML(file);
    file->Kind = TCustomJPKXML::jkDefault;
    TCustomJPKXMLSender::SetParentWindow(0);
    // Reaches the file object too, so FetchUPO asks the same gateway as Send.
    sender->SetTestMode(run.TestGateway);
    sender->SyncOnFinisch = true;
    return sender;
}

// The answer to a receipt request: 200 stores the receipt and the status
// UPO, anything else is only told.
void receiptHandler(TEDeclarationRun &run, const TEDocRow &row, TCustomJPKXML &file)
{
    if (file.Status != 200) {
        run.Log((file.TestMode ? QStringLiteral("Odebrano z bramki testowej: %1") : QStringLiteral("Odebrano: %1"))
                    .arg(file.GetFileName()));
        run.Log(QStringLiteral("Numer referencyjny: %1").arg(file.ReferenceNumber));
        run.Log(QStringLiteral("Status: %1").arg(QString::number(file.Status) + QStringLiteral(" - ") + file.StatusDescription));
        return;
    }
    // The receipt is stored before the log entry, so if this call throws, neither the entry nor
    // the success message follows.
    TEDeclarationRun::EDocTools(QStringLiteral("e_doc_po.insert.or.edit"),
                                {QString::number(row.Idn), file.UPO, QString(), run.Action, EDoc::StatusUpo});
    TEDeclarationRun::EDocTools(QStringLiteral("add.log"), {QString::number(row.Idn), QString(), run.Action, QString(),
                                                            file.UPO, file.ReferenceNumber, QString::number(file.Status),
                                                            QString()});
    run.Log(QStringLiteral("UPO za %1%2 r. Ref Id \"%3\" Opis: \"%4\"")
                .arg(TEDeclarationRun::MonthText(row))
                .arg(row.Rok)
                .arg(file.ReferenceNumber, file.StatusDescription));
}

void sendJpk(TEDeclarationRun &run, const TEDocRow &row)
{
    if (row.Status == EDoc::StatusUpo)
        run.Log(QStringLiteral("Dla dokumentu za \"%1\" otrzymano już potwierdzenie UPO i nie może on być ponownie "
                               "wysłany")
                    .arg(row.SrcNo));
    const TEDocVersion *version = run.FindVersion(row.Idn, EDoc::ModeOryg);
    if (!version || row.Status != EDoc::StatusCreate) {
        run.Log(QStringLiteral("Brak podpisanego dokumentu w bazie"));
        return;
    }
    TJPKXML *file = nullptr;
    auto sender = makeSender(run, file);
    file->XML = version->Content;
    file->FileName = QStringLiteral("JPKV7_%1_%2.xml").arg(row.Rok).arg(row.Miesiac);
    // Runs inside Send(true), which returns only after the session ends, so run and row may be
    // captured by reference.
    sender->OnFinishSend = [&run, &row](TCustomJPKXMLSender *s, TCustomJPKXML *f) {
        if (f->HasError()) {
            run.Log(QStringLiteral("Plik: %1").arg(f->GetFileName()));
            run.Log(QStringLiteral("Otrzymano numer referencyjny: %1").arg(f->ReferenceNumber));
            run.Log(QStringLiteral("Błąd: %1").arg(f->Error().ErrorText));
            return;
        }
        run.Log((s->TestMode() ? QStringLiteral("Wysłano do bramki testowej: %1") : QStringLiteral("Wysłano: %1"))
                    .arg(f->GetFileName()));
        run.Log(QStringLiteral("Otrzymano numer referencyjny: %1").arg(f->ReferenceNumber));
        run.Log(QStringLiteral("Status: %1").arg(QString::number(f->Status) + QStringLiteral(" - ") + f->StatusDescription));
        // Statuses 100 to 199 mark the document as sent: 120 gives StatusSent, while 99 or 200
        // gives an empty state.
        const QString state = f->Status >= 100 && f->Status <= 199 ? EDoc::StatusSent : QString();
        // The test gateway's number is kept with its prefix, so that a later
        // status check asks the same gateway.
        const QString ref = (s->TestMode() ? QStringLiteral("TEST:") : QString()) + f->ReferenceNumber;
        // The document has already gone out by now, so a failed history entry is only logged and
        // the receipt is still asked for.
        try {
            TEDeclarationRun::EDocTools(QStringLiteral("add.log"),
                                        {QString::number(row.Idn), QString(), run.Action, state, f->StatusDescription,
                                         ref, QString::number(f->Status), QString()});
        } catch (const Exception &e) {
            run.Log(QStringLiteral("Błąd zapisu w historii dokumentu: %1").arg(e.Message()));
        }
    };
    sender->Send(true);
    QThread::msleep(run.ReceiptPauseMs);
    file->FetchUPO(false);
    receiptHandler(run, row, *file);
}

void fetchJpkReceipt(TEDeclarationRun &run, const TEDocRow &row)
{
    TJPKXML *file = nullptr;
    auto sender = makeSender(run, file);
    // A stored number may begin with TEST:, and FetchUPO then turns to the test gateway whatever
    // run.TestGateway says.
    file->ReferenceNumber = row.RespondNo;
    file->FileName = QStringLiteral("JPKV7_%1_%2.xml").arg(row.Rok).arg(row.Miesiac);
    file->FetchUPO(false);
    QThread::msleep(run.ReceiptPauseMs);
    receiptHandler(run, row, *file);
}

void checkXmlFile(TEDeclarationRun &run, const TEDocRow &row)
{
    const TEDocVersion *version = run.FindVersion(row.Idn, EDoc::ModeOryg);
    if (!version)
        return;
    TJPKXMLOneFileSender sender;
    sender.SetTestMode(run.TestGateway);
    QString report;
    sender.ValidateXML(version->Content, report);
    // The log gets only the first line of the report; the whole text goes to OnShowText when the
    // run has one.
    run.Log(QStringLiteral("Deklaracja za okres: %1 / %2 r.: %3").arg(row.Miesiac).arg(row.Rok).arg(report.section(u'\n', 0, 0)));
    if (run.OnShowText)
        run.OnShowText(QStringLiteral("Walidacja struktury XML"), report);
}

}   // namespace

TEDeclKind JpkV7DeclKind()
{
    // Everything not assigned below stays as Vat7DeclKind(true) sets it.
    TEDeclKind kind = Vat7DeclKind(true);
    kind.Caption = QStringLiteral("e-Dklaracje VAT-7");
    kind.SendJPK = sendJpk;
    kind.FetchJPKReceipt = fetchJpkReceipt;
    kind.CheckXMLFile = checkXmlFile;
    return kind;
}
