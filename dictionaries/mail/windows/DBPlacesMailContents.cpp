/*
 * Provides the place for browsing and editing mail templates, and fills an outgoing mail from a
 * template the user picks. The place holds two shells over the same table, one for the browse list
 * and one for the record being edited. Choosing a template reads the rows of one context, replaces
 * the context's bracketed variables with fields of a record and hands subject and body to the mail
 * sender. The registration at the end creates the place, publishes its menu action and takes both
 * away again.
 */
#include "dictionaries/mail/windows/DBPlacesMailContents.h"

#include "dictionaries/mail/windows/EMailContents.h"

#include "bases/EData.h"
#include "mainwin/PlaceDispatcher.h"
#include "places/D_GUI_Sorvan.h"

#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "mail/ApplicationMailSender.h"
#include "mail/MailManagerPersist.h"
#include "services/DbGuiSupport.h"
#include "settings/RegKelt.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QRegularExpression>

namespace {

constexpr int MailContentsRow = 46;
const QString TemplatesSQL = QStringLiteral("SELECT M.* FROM mail_contents M ");

// Owns the single registered place; it is null before registration and after removal, and
// PlaceMailContents passes that null on.
std::shared_ptr<TDBPlacesMailContents> &registeredMailPlace()
{
    static std::shared_ptr<TDBPlacesMailContents> place;
    return place;
}


// Gives both shells the same query, key field and place number; they differ in dataset name and in
// how the key is treated.
void setupMailShell(TClientDataSetBrowseShell &shell, TJSQLClientDataSet &cds, TSQLConnection *connection,
                const QString &name, TPersistentDataSetShell::TKeyKind keyKind)
{
    cds.SetName(name);
    cds.SetSQLConnection(connection);
    cds.SetCommandText(TemplatesSQL);
    shell.Setup(&cds, cds.GetSQLDataSet(), keyKind, QStringLiteral("M"), QStringLiteral("GUID"));
    shell.BaseSQL = TemplatesSQL;
    shell.PlaceNumber = TDBPlacesMailContents::PlaceId;
    shell.LogActions = true;
    // Labels are set after opening, when the fields exist. FindField gives null for a missing
    // column, so an absent one is simply skipped.
    cds.AfterOpen = [](TDataSet *d) {
        if (TField *f = d->FindField(QStringLiteral("GUID")))
            f->SetVisible(false);
        if (TField *f = d->FindField(QStringLiteral("content")))
            f->SetDisplayLabel(QStringLiteral("Kontekst"));
        if (TField *f = d->FindField(QStringLiteral("subject")))
            f->SetDisplayLabel(QStringLiteral("Temat"));
        if (TField *f = d->FindField(QStringLiteral("body")))
            f->SetDisplayLabel(QStringLiteral("Treść"));
    };
}

}   // namespace

TDBPlacesMailContents::TDBPlacesMailContents()
    : TDBPlacesSlowniki(PlaceId, nullptr, BrowseCaption, true)
{
    // Without a connection the constructor stops with no shell set. The registration recognises
    // this by GetShell and drops the place.
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return;
    m_cds = std::make_unique<TJSQLClientDataSet>();
    m_editCds = std::make_unique<TJSQLClientDataSet>();
    m_shell = std::make_unique<TClientDataSetBrowseShell>();
    m_editShell = std::make_unique<TClientDataSetBrowseShell>();
    m_shell->setObjectName(QStringLiteral("ShellMailContents"));
    m_editShell->setObjectName(QStringLiteral("ShellEMailContents"));
    setupMailShell(*m_shell, *m_cds, work->GetConnection(), QStringLiteral("cdsMailContents"),
               TPersistentDataSetShell::kkPlain);
    // Replaces the unsorted text that setupMailShell has just set, so this line must follow it.
    // The edit shell keeps the query without ORDER BY.
    m_shell->BaseSQL = TemplatesSQL + QStringLiteral("ORDER BY M.content, M.subject");
    // The edit shell opens exactly the edited template; a new one gets a GUID.
    setupMailShell(*m_editShell, *m_editCds, work->GetConnection(), QStringLiteral("cdsEMailContent"),
               TPersistentDataSetShell::kkGenerated);
    SetShell(m_shell.get());
    SetSearchFieldName(QStringLiteral("subject"));
}

// The base class is detached first so that it keeps no pointer to a dying shell. The shells go
// next, while the datasets they were set up with are still alive; those are destroyed as members
// after this body.
TDBPlacesMailContents::~TDBPlacesMailContents()
{
    SetShell(nullptr);
    m_editShell.reset();
    m_shell.reset();
}

TPersistentDataSetShell *TDBPlacesMailContents::GetEditShell() { return m_editShell.get(); }

bool TDBPlacesMailContents::OpenEditShell(const Variant &Key, int Mode, const Variant &, int)
{
    return OpenOwnEditShell(m_editShell.get(), Key, Mode);
}

// Edits the record whose key the edit shell holds. True requires both a successful apply and at
// least one applied change, so the caller refreshes only when something was stored.
bool TDBPlacesMailContents::GUI_ExecuteEditor()
{
    if (!m_editShell)
        return false;
    TEMailContents editor;
    editor.ChooseContext = ChooseContext;
    editor.Execute(m_editShell->GetKeyValue(), TEData::ModeEdit, m_editShell.get());
    // Nothing stored (a cancelled new template) refreshes nothing.
    return m_editShell->ApplySucceeded && m_editShell->AppliedTotal > 0;
}

// Reads the variable names of a context from one text separated by ";". Parts are trimmed and
// blank ones dropped: "[A]; [B];;" gives "[A]" and "[B]". No connection or an empty text gives an
// empty list.
QStringList TDBPlacesMailContents::ContextVariables(const QString &Content)
{
    QString vars;
    if (IConnectSupport *work = ConnectSupport())
        work->GetString(QStringLiteral("SELECT vars FROM mail_contents_var WHERE slownikGUID=%1 ")
                            .arg(ConnectionQuotedText(Content)),
                        QStringLiteral("vars"), vars);
    QStringList list;
    for (const QString &v : vars.split(u';', Qt::SkipEmptyParts))
        if (!v.trimmed().isEmpty())
            list << v.trimmed();
    return list;
}

// Replaces each bracketed variable by the text of the field named inside the brackets. With
// "[NAZWA]" listed and a field NAZWA holding "Jan", "Witaj [NAZWA]" becomes "Witaj Jan". A
// variable without brackets or without a matching field leaves the text as it is, and so does a
// null Record.
QString TDBPlacesMailContents::FillVariables(const QString &Text, const QStringList &Variables, TDataSet *Record)
{
    QString text = Text;
    if (!Record)
        return text;
    static const QRegularExpression brackets(QStringLiteral("^\\[(.*)\\]$"));
    for (const QString &variable : Variables) {
        const QRegularExpressionMatch m = brackets.match(variable);
        if (!m.hasMatch())
            continue;
        if (TField *field = Record->FindField(m.captured(1)))
            text.replace(variable, field->AsString());
    }
    return text;
}

bool TDBPlacesMailContents::ChooseMailTemplate(const QString &Content, TDataSet *Record, QString &GUID)
{
    // Cleared before any check, so a false result leaves the caller with an empty GUID and not an
    // earlier one.
    GUID.clear();
    IConnectSupport *work = ConnectSupport();
    IDbGuiSupport *support = DbGuiSupport();
    if (!work || !support)
        return false;
    std::unique_ptr<TClientDataSet> templates = work->OpenQueryOwned(
        QStringLiteral("SELECT guid, subject,body from mail_contents where content=%1 order by subject")
            .arg(ConnectionQuotedText(Content)));
    // The choice window shows the dataset itself, so the columns needed only by the code are
    // hidden and the subject remains.
    for (const char *hidden : {"guid", "body"})
        if (TField *f = templates->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    if (TField *f = templates->FindField(QStringLiteral("subject")))
        f->SetDisplayLabel(QStringLiteral("Temat"));
    // Only a template the user chose is used: a cancel chooses nothing.
    if (templates->IsEmpty() || !support->RadioChoice(ChooseCaption, templates.get(), QStringLiteral("subject")))
        return false;
    // Copied after the choice, from the row on which the dataset then stands.
    const QString subject = templates->FieldByName(QStringLiteral("subject"))->AsString();
    const QString body = templates->FieldByName(QStringLiteral("body"))->AsString();
    GUID = templates->FieldByName(QStringLiteral("guid"))->AsString();
    // With the setting off the template still counts as chosen and its GUID is returned, but the
    // mail is left untouched. Missing settings act like the default, true.
    IRegKelt *settings = RegKelt();
    if (settings && !settings->ReadBool(QStringLiteral("Slownik_tresci_email"), true, QStringLiteral("Mail")))
        return true;
    // Without a record there is nothing to substitute, so the query for the variables is spared
    // and the texts go out with their brackets.
    const QStringList variables = Record ? ContextVariables(Content) : QStringList();
    if (IApplicationMailSender *sender = ApplicationMailSender()) {
        sender->SetSubject(FillVariables(subject, variables, Record));
        sender->SetBody(FillVariables(body, variables, Record));
        // The filled mail is to be opened for editing before it is sent.
        if (TMAIL_GUI_ManagerPersist *manager = sender->GetManager())
            manager->EditBeforeSend = true;
    }
    return true;
}

TDBPlacesMailContents *PlaceMailContents() { return registeredMailPlace().get(); }

void AddMailContentsPlaceRegistration()
{
    AddPlaceRegistration(
        MailContentsRow,
        [] {
            // A place without a shell is released here unregistered, leaving neither flag nor
            // action behind.
            auto place = CreatePlace<TDBPlacesMailContents>();
            if (!place->GetShell())
                return;
            registeredMailPlace() = std::move(place);
            TPlaceDispatcher::SetMailContentsRegistered(true);
            // The action looks the place up when it runs instead of capturing it, so it neither
            // prolongs the place's life nor uses a released one.
            TPlaceDispatcher::PlaceActions()[TDBPlacesMailContents::PlaceId] = [] {
                if (TDBPlacesMailContents *templates = PlaceMailContents())
                    templates->GUI_Browse();
            };
        },
        [] {
            // Undone in reverse: the action and the flag go before the place they refer to is
            // released.
            TPlaceDispatcher::PlaceActions().erase(TDBPlacesMailContents::PlaceId);
            TPlaceDispatcher::SetMailContentsRegistered(false);
            registeredMailPlace().reset();
        });
}
