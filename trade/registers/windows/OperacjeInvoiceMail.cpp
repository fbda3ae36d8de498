/*
 * Prints the invoices of the register's rows to PDF one after another and mails each to its
 * counterparty. The run walks the caller's own dataset, so the cursor moves and a scope guard puts
 * it back. For each row the counterparty's mail option is queried, a private temp folder is
 * emptied, the presenter writes into it, and whatever files are found there become the
 * attachments. The folder is thus the only link between printing and mailing. A skipped row is
 * reported and the run goes on, while a send error ends it.
 */
#include "trade/registers/windows/OperacjeInvoiceMail.h"

#include "connection/ConnectSupport.h"
#include "core/DateTime.h"
#include "core/Exceptions.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "mail/ApplicationMailSender.h"
#include "net/MailSenderServer.h"
#include "services/AppServices.h"
#include "services/PresentRep.h"
#include "services/ProgressWizard.h"
#include "services/ScreenApplication.h"
#include "services/screen/ValueDialogs.h"
#include "settings/RegKelt.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace OperacjeInvoiceMail {

namespace {

QString invMailText(const QString &Key, const QString &Default, const QString &Section)
{
    // Without a settings store the default is used, so callers need no check of their own.
    IRegKelt *store = RegKelt();
    return store ? store->ReadString(Key, Default, Section) : Default;
}

QString invMailField(TDataSet *Ds, const QString &Name)
{
    TField *f = Ds ? Ds->FindField(Name) : nullptr;
    return f ? f->AsString() : QString();
}

QString invMailDateTime(TDataSet *Ds, const QString &Name)
{
    TField *f = Ds ? Ds->FindField(Name) : nullptr;
    // A null date gives empty text instead of a formatted zero date.
    return f && !f->IsNull() ? FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, f->AsDateTime()) : QString();
}

// The run's own folder for the PDF files (emptied before and after each
// document), apart from the presenter's mail folder.
QString invMailFolder()
{
    // The process id keeps two running copies of the program out of each other's files: process
    // 4711 uses "Kelt_Prn_4711_FV/" in the temp folder. Callers append file names directly, so the
    // closing slash must stay.
    const QString folder = QDir::tempPath() + u"/Kelt_Prn_%1_FV/"_s.arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder;
}

void invMailEmpty(const QString &Folder)
{
    QDir d(Folder);
    // Only files go, hidden ones included; subfolders stay. A file that cannot be removed is
    // passed over silently.
    for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
}

QStringList invMailFiles(const QString &Folder)
{
    QStringList files;
    // Sorting by name keeps the order of the attachments stable.
    for (const QFileInfo &f : QDir(Folder).entryInfoList(QDir::Files, QDir::Name))
        files << f.absoluteFilePath();
    return files;
}

std::unique_ptr<TClientDataSet> invMailCounterparty(const QString &KontrGuid)
{
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return nullptr;
    TParams p;
    // The query names the same key twice, as :k and :k2, so the value is bound once for each name.
    p.CreateParam(ftString, u"k"_s).SetValue(Variant(KontrGuid));
    p.CreateParam(ftString, u"k2"_s).SetValue(Variant(KontrGuid));
    // The address comes from a subquery, so a counterparty without an e-mail contact still returns
    // its row, with a null address. The lowest priority number wins.
    return work->OpenQueryOwned(
        u"SELECT K.wysylacFVviaMail AS co, (SELECT KT.adres FROM kontakty KT WHERE KT.typ_medium = 3 AND "
        "KT.kontrGUID = :k2 ORDER BY KT.priorytet LIMIT 1) AS adres FROM kontrah K WHERE K.GUID = :k"_s,
        &p);
}

}   // namespace

QString ApplySubjectTemplate(TDataSet *Header, const QString &Template)
{
    QString subject = Template;
    subject.replace(u'\r', u' ').replace(u'\n', u' ');
    // Each bracketed name once: its value goes everywhere it stands.
    static const QRegularExpression bracket(u"\\[([^\\[\\]]+)\\]"_s);
    // The names are gathered from the template before anything is replaced, so brackets inside a
    // field's value add no names to the list.
    QStringList names;
    for (auto it = bracket.globalMatch(subject); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    for (const QString &name : names) {
        TField *f = Header ? Header->FindField(name) : nullptr;
        // An unknown name is left standing with its brackets, which makes a typing error in the
        // template visible in the subject.
        if (!f)
            continue;
        QString value;
        switch (f->DataType()) {
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd:
        case ftSingle: value = FormatFloat(u"###,###,##0.00"_s, f->AsFloat()); break;
        case ftDate: value = f->IsNull() ? QString() : FormatDateTime(u"yyyy-mm-dd"_s, f->AsDateTime()); break;
        case ftDateTime:
        case ftTimeStamp:
            value = f->IsNull() ? QString() : FormatDateTime(u"yyyy-mm-dd hh:nn:ss"_s, f->AsDateTime());
            break;
        default: value = f->AsString(); break;
        }
        subject.replace(u'[' + name + u']', value);
    }
    const int kind = invMailField(Header, u"rodzaj"_s).toInt();
    // Kind 12 takes "nrdokmag" and kind 5 takes "nrdokfin". A missing or unreadable kind counts as
    // 0 and so takes "nrdokfin" as well.
    const QString number = invMailField(Header, kind >= 9 && kind <= 17 ? u"nrdokmag"_s : u"nrdokfin"_s);
    // The short marks are replaced after the bracketed names. "%k / %n" with symbol ABC and number
    // 7 becomes "ABC / 7".
    subject.replace(u"%k"_s, invMailField(Header, u"kontrsymbol"_s));
    subject.replace(u"%n"_s, number);
    subject.replace(u"%d"_s, invMailDateTime(Header, u"datawystaw"_s));
    return subject;
}

bool BuildMailSubject(TDataSet *Header, bool Ask, QString &Result)
{
    // A text edited by the user serves this call only and is not written back to the settings. On
    // cancel, Result stays as the caller passed it.
    QString pattern = invMailText(u"Domyslny_temat_maila_FV"_s, DefaultSubject, u"Wydruki\\FV"_s);
    if (Ask && !Screen().ValueDialogs().ExecuteEditString(pattern, SubjectCaption, false))
        return false;
    Result = ApplySubjectTemplate(Header, pattern);
    return true;
}

int SendInvoicesByMail(TDataSet *Rows, int Mode)
{
    if (!Rows || !Rows->Active() || Rows->IsEmpty())
        return 0;
    // The guard restores the row on every way out below, the early returns and the error path
    // included. Validity is checked first because the dataset may have changed meanwhile.
    const TBookmark mark = Rows->GetBookmark();
    const auto restore = qScopeGuard([Rows, mark] {
        if (Rows->Active() && Rows->BookmarkValid(mark))
            Rows->GotoBookmark(mark);
    });
    if (Mode != CurrentRow && !ScreenQuestion(Question.arg(Rows->RecordCount()), true))
        return 0;
    IRegKelt *store = RegKelt();
    if (!store || store->ReadInteger(u"Tryb wydruku"_s, 0, u"Mail"_s) != 1)
        return 0;
    QString hidden = store->ReadString(u"Ukryta kopia maila"_s, QString(), u"Mail"_s).trimmed();
    if (!hidden.contains(u'@'))
        hidden.clear();
    const QString scenario = store->ReadString(u"Domyslny wydruk FV"_s, QString(), u"Wydruki\\FV"_s);
    // The wizard may be null; the run then works without a display, hence the check before each
    // use.
    std::unique_ptr<IProgressWizard> progress = NewProgressWizard();
    if (progress) {
        progress->Start(true, true, Title, u"Przygotowanie danych ogólnych"_s);
        // The maximum must match the single StepBy made for each row at the end of the loop.
        progress->SetProgressMax(Mode == CurrentRow ? 1 : Rows->RecordCount());
    }
    const QString folder = invMailFolder();
    int sent = 0;
    IApplicationMailSender *mail = ApplicationMailSender();
    std::unique_ptr<IPresentRep> presenter = NewPresentRep(PresentRepDocuments);
    // One SMTP connection and login carries the whole run.
    const TMailSession session;
    try {
        if (Mode != CurrentRow)
            Rows->First();
        while (!Rows->Eof()) {
            // The cancel flag is read at the start of a row but acted on at its end, so cancelling
            // does not cut a document short.
            const bool last = progress && progress->GetCancelled();
            const QString number = invMailField(Rows, u"nrdokfin"_s);
            auto counterparty = invMailCounterparty(invMailField(Rows, u"kontrGUID"_s));
            // No connection, no such counterparty and a switched-off option all land in the same
            // branch: the row is reported and skipped.
            if (!counterparty || counterparty->IsEmpty() || counterparty->FieldByName(u"co"_s)->AsInteger() == 0) {
                if (progress)
                    progress->AddError(NoMailOption.arg(invMailField(Rows, u"kontrahent"_s)));
            } else {
                // Every file found after printing is attached, so a leftover here would send one
                // customer's invoice to another.
                invMailEmpty(folder);
                if (progress)
                    progress->AddStep(u"Przygotowanie dokumentu "_s + number);
                // Without a presenter no later row could be printed either, so the loop ends
                // instead of repeating the error for each row.
                if (!presenter) {
                    if (progress)
                        progress->AddError(PresentRepMissingMessage);
                    break;
                }
                presenter->PresentForGUID(scenario, invMailField(Rows, u"GUID"_s), pmPDF, Variant(folder + u"FV"_s),
                                          Variant(u"NoDialog"_s),
                                          u"DRUKUJ_TYLKO_ORYGINAL=1;OutputPath="_s + folder + u"FV"_s);
                // Success is judged by the files present, not by an answer from the presenter. A
                // document that leaves no file is neither mailed nor counted.
                const QStringList files = invMailFiles(folder);
                if (!files.isEmpty()) {
                    QStringList to;
                    if (!hidden.isEmpty())
                        to << hidden;
                    const QString contact = counterparty->FieldByName(u"adres"_s)->AsString().trimmed();
                    if (!contact.isEmpty())
                        to << contact;
                    const QString recipients = to.join(u'\n');
                    if (progress)
                        progress->AddStep(u"Przygotowanie maila dla adresu: "_s + recipients);
                    // One "@" anywhere in the joined list is enough, so a hidden-copy address
                    // alone lets the mail go out. With no hidden address, a contact such as "brak"
                    // fails here.
                    if (recipients.contains(u'@') && mail) {
                        QString subject;
                        // With Ask false there is no dialog and the call cannot be cancelled, so
                        // its result needs no check.
                        BuildMailSubject(Rows, false, subject);
                        if (TMAIL_GUI_ManagerPersist *m = mail->GetManager()) {
                            // The same sender serves all rows, so its manager is cleared and set
                            // up anew before this row's recipients and files are filled in.
                            m->Clear();
                            m->SetSenderMode(u"ORG;"_s);
                            m->SerialMode = smPerRecipient;
                        }
                        mail->SetTo(recipients);
                        mail->SetSubject(subject);
                        mail->SetBody(Body);
                        mail->SetAttachments(files.join(u'\n'));
                        QString errors;
                        mail->SendSilent(errors);
                        // The sender reports failure as text. Throwing it leaves the loop, so the
                        // remaining rows are not tried, and the counter below is not raised for
                        // this one.
                        if (!errors.trimmed().isEmpty())
                            throw Exception(errors.trimmed());
                        ++sent;
                        if (progress)
                            progress->AddStep(u"Wiadomość wysłana na adres: "_s + recipients);
                    } else {
                        const QString text = NoAddress + u"\n"_s + u"Operacja anulowana"_s;
                        ScreenWarning(text);
                        if (progress)
                            progress->AddError(text);
                    }
                }
                // Emptied again at once, so that no invoice stays on the disk after its mail.
                invMailEmpty(folder);
            }
            if (progress)
                progress->StepBy(1);
            if (Mode == CurrentRow || last)
                break;
            Rows->Next();
        }
    } catch (const Exception &e) {
        // A throw skips the emptying inside the loop, so it is repeated here. The documents
        // already sent still count in the result.
        invMailEmpty(folder);
        if (progress)
            progress->Close();
        ScreenError(e.Message());
        return sent;
    }
    if (progress) {
        progress->AddStep(u"Operacja zakończona"_s);
        progress->Finish();
    }
    return sent;
}

}   // namespace OperacjeInvoiceMail
