/*
 * Finds the sender account, the recipients and the text of a message, mostly in the database, and
 * puts them into the manager's fields. The account choice yields a GUID, LoadSenderAccount turns
 * it into server, login, password and From, and the recipients given through SetRecipient later
 * fill the placeholders and the contact log. AccountGUID, From and SenderCompanyMail carry the
 * result of one step into the next, so the account has to be loaded before they are used. Several
 * steps fall back to the base class, which works with the station's own account.
 */
#include "places/MailGuiManager.h"

#include "places/EMailSubjectBody.h"

#include "user/IUser60.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "services/DbGuiSupport.h"
#include "services/ScreenApplication.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"
#include "settings/StationSecret.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

// The caller owns the dataset. Without a connection there is none, so a caller must test the
// pointer before using it.
std::unique_ptr<TClientDataSet> openMailQuery(const QString &sql, const TParams &params)
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->OpenQueryOwned(sql, &params) : nullptr;
}

// A column the query lacks reads as empty text, the same as an empty value.
QString fieldText(TDataSet *ds, const QString &name)
{
    TField *f = ds->FindField(name);
    return f ? f->AsString() : QString();
}

// The order of columns in the SELECT matters: with 4, fields 0 to 3 are shown and later ones such
// as GUID are hidden but can still be read.
void shape(TDataSet *ds, int wideFields)
{
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField *f = ds->Fields()[i];
        f->SetVisible(i < wideFields);
        if (i < wideFields)
            f->SetDisplayWidth(30);
    }
    for (auto [name, label] : {std::pair{"Nazwisko", "Nadawca"}, {"Nazwa", "Nazwa konta"}, {"mail", "E-mail"}})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetDisplayLabel(QString::fromUtf8(label));
}

bool chooseRow(TDataSet *ds)
{
    // A single row is taken without asking. With more, the dialog decides, and a refusal or a
    // missing dialog service answers false.
    if (ds->RecordCount() <= 1)
        return true;
    IDbGuiSupport *choice = DbGuiSupport();
    return choice && choice->ChoiceFromDataSet(TMAIL_GUI_Manager::ChooseAccountCaption, ds, 600, 300);
}

}   // namespace

void TMAIL_GUI_Manager::SetRecipient(const QString &Address, const TMailRecipient &Recipient)
{
    // The key is trimmed and in lower case, as in recipientOf; change both together. A second
    // entry for an address replaces the first.
    m_recipients.insert(Address.trimmed().toLower(), Recipient);
}

// The pointer leads into the table, so don't keep it past the next SetRecipient.
const TMailRecipient *TMAIL_GUI_Manager::recipientOf(const QString &Address) const
{
    auto it = m_recipients.constFind(Address.trimmed().toLower());
    return it == m_recipients.constEnd() ? nullptr : &it.value();
}

QString TMAIL_GUI_Manager::LoggedPersonGUID() const
{
    // No user, or one of another class, gives an empty GUID.
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    return user ? user->GetPersonGUID() : QString();
}

QString TMAIL_GUI_Manager::LoggedUserName() const
{
    auto *user = dynamic_cast<TIUser60 *>(CurrentUser());
    return user ? user->GetUserName() : QString();
}

void TMAIL_GUI_Manager::GetCompanyAccountGUID(QString &GUID)
{
    GUID.clear();
    // An empty answer here means that an account is already set; LoadSenderAccount reads an empty
    // GUID as AccountGUID.
    if (!AccountGUID.isEmpty())
        return;
    if (auto ds = openMailQuery(u"SELECT ua.GUID FROM user_account ua WHERE ua.RecType = 10 and (ua.osobaGUID = 'ALL') "
                       "ORDER BY ua.idn LIMIT 1"_s,
                       TParams());
        ds && !ds->IsEmpty()) {
        GUID = fieldText(ds.get(), u"GUID"_s);
        return;
    }
    // A database without the firm's account sends through the station's
    // own account, as before the accounts were kept in the database.
    TMAIL_GUI_ManagerPersist::GetCompanyAccountGUID(GUID);
}

bool TMAIL_GUI_Manager::LoadSenderAccount(const QString &GUID)
{
    // The station's account is not a row of the query below, so it has to be sent to the base
    // class first.
    const QString key = GUID.isEmpty() ? AccountGUID : GUID;
    if (key == StationAccountGUID)
        return TMAIL_GUI_ManagerPersist::LoadSenderAccount(key);
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetValue(key);
    auto ds = openMailQuery(u"SELECT IF(ua.osobaGUID='ALL','1','0') as Publiczny, concat(o.Imiona,\" \",o.Nazwisko) as Nazwisko, "
                   "ua.mail, ua.GUID, ua.login, user_account_haslo(ua.GUID) AS haslo, ua.ServerGUID, ser.serverName, "
                   "ser.serverPort, ser.szyfrowanie FROM user_account ua LEFT JOIN servers ser on ser.GUID = ua.ServerGUID LEFT JOIN "
                   "osoby o on o.GUID=ua.osobaGUID WHERE ua.GUID = :g AND ua.RecType = 10"_s,
                   p);
    if (!ds || ds->IsEmpty())
        return false;
    QString password, error;
    const QString stored = fieldText(ds.get(), u"haslo"_s);
    // An empty stored password skips the decoding. A failed one leaves here with SenderError set,
    // before any SMTP setting has changed.
    if (!stored.isEmpty() && !UnprotectStationSecret(stored, password, error)) {
        SenderError = u"Hasła konta pocztowego %1 nie można odczytać: %2"_s.arg(fieldText(ds.get(), u"mail"_s), error);
        return false;
    }
    SetSMTPHost(fieldText(ds.get(), u"serverName"_s));
    SetSMTPUser(fieldText(ds.get(), u"login"_s));
    SetSMTPPassword(password);
    password.fill(u'\0');
    SmtpParams[u"SMTP_port"_s] = fieldText(ds.get(), u"serverPort"_s);
    // An account without an encryption setting gets "1".
    SmtpParams[u"SMTP_tls"_s] = fieldText(ds.get(), u"szyfrowanie"_s).isEmpty() ? u"1"_s : fieldText(ds.get(), u"szyfrowanie"_s);
    // Set only once the account was found and its password read, so a failed load keeps the
    // earlier account.
    AccountGUID = key;
    const QString mail = fieldText(ds.get(), u"mail"_s);
    // A user's own account is sent under the person's name and returns early, leaving
    // SenderCompanyMail as it was. A shared account goes on to take the firm's name.
    if (key != u"ALL"_s && fieldText(ds.get(), u"Publiczny"_s) != u"1"_s) {
        From = u"\"%1\" <%2>"_s.arg(fieldText(ds.get(), u"Nazwisko"_s).trimmed(), mail);
        return true;
    }
    QString name;
    if (auto firm = openMailQuery(u"select valuea from IReg where idkey='Nazwa_skrocona' limit 1"_s, TParams());
        firm && !firm->IsEmpty())
        name = fieldText(firm.get(), u"valuea"_s);
    if (name.isEmpty())
        name = u"FIRMA"_s;
    // A quotation mark inside the name would end the quoted part of the address: Firma "Alfa"
    // becomes Firma Alfa.
    name.remove(u'"');
    From = u"\"%1\" <%2>"_s.arg(name, mail);
    SenderCompanyMail = mail;
    return true;
}

bool TMAIL_GUI_Manager::ChooseAccountGUID(QString &GUID, bool CompanyOnly, const QString &)
{
    TParams p;
    // The lists name the accounts; the login and the password stay on the server.
    QString sql;
    // The firm's list takes no parameter. The other one offers the accounts whose osobaGUID is
    // among the groups of the logged person, hence the parameter "o".
    if (CompanyOnly) {
        sql = u"SELECT ser.Nazwa, ua.mail, IF(ua.osobaGUID = 'ALL', 'Firmowe', 'Konto użytkownika') As Opis, "
              "ua.osobaGUID, ua.GUID, ua.ServerGUID, IF(LOCATE('eFV',ua.opis)>0,1,0) as eFV, ua.opis FROM user_account "
              "ua LEFT JOIN servers ser on ser.GUID=ua.ServerGUID WHERE ua.RecType = 10 and (ua.osobaGUID = 'ALL') "_s;
    } else {
        p.CreateParam(ftString, u"o"_s).SetValue(LoggedPersonGUID());
        sql = u"SELECT concat(o.Nazwisko,\" \",o.Imiona) as Nazwisko, ua.mail, IF(ua.osobaGUID = 'ALL', 'Firmowe', "
              "'Konto użytkownika') As Opis, ser.Nazwa, ua.osobaGUID, ua.GUID, ua.ServerGUID, "
              "IF(LOCATE('eFV',ua.opis)>0,1,0) as eFV, ua.opis FROM user_account ua LEFT JOIN servers ser on "
              "ser.GUID=ua.ServerGUID LEFT JOIN osoby o on o.GUID=ua.osobagUID WHERE ua.RecType = 10 AND "
              "(ua.osobaGUID IN (SELECT DISTINCT go.grupaguid FROM grupy_osob go WHERE go.osobaguid = :o)) order by "
              "nazwisko"_s;
    }
    auto ds = openMailQuery(sql, p);
    if (!ds || ds->IsEmpty())
        return false;
    shape(ds.get(), 4);
    // Puts the cursor on the account passed in or, if it is not listed, on the person's own, so
    // the choice opens there.
    if (!GUID.isEmpty() && !ds->Locate(u"GUID"_s, Variant(GUID)))
        ds->Locate(u"osobaGUID"_s, Variant(LoggedPersonGUID()));
    NoReadReceipt = true;
    // The setting says that a receipt is wanted, hence the negation: a missing entry reads true
    // and gives NoReadReceipt false. Without a settings store it stays true.
    if (IRegKelt *store = RegKelt())
        NoReadReceipt = !store->ReadBool(u"mail_domyslnie_potwierdzenie_odbioru"_s, true, u"Mail"_s);
    if ((u' ' + MessageKind).contains(u"eFV"_s)) {
        ds->SetFilter(u"eFV = 1"_s);
        ds->SetFiltered(true);
        // With no account marked for eFV the filter is lifted, and the user chooses from the full
        // list.
        if (ds->IsEmpty())
            ds->SetFiltered(false);
    }
    if (!chooseRow(ds.get()))
        return false;
    GUID = fieldText(ds.get(), u"GUID"_s);
    return true;
}

// Unlike ChooseAccountGUID, this also loads the account it chose, and lists only accounts with
// status 1 that are the person's own or the firm's.
bool TMAIL_GUI_Manager::ChooseSenderAccount()
{
    TParams p;
    p.CreateParam(ftString, u"o"_s).SetValue(LoggedPersonGUID());
    auto ds = openMailQuery(u"SELECT ser.Nazwa,ser.serverName, ua.mail, IF(ua.osobaGUID = 'ALL', 'Firmowe', 'Konto "
                   "użytkownika') As Opis, ua.osobaGUID, ua.GUID, ua.ServerGUID FROM user_account ua LEFT JOIN servers "
                   "ser on ser.GUID=ua.ServerGUID WHERE ua.RecType = 10 and ua.status=1 and (ua.osobaGUID = :o OR "
                   "ua.osobaGUID = 'ALL') "_s,
                   p);
    if (!ds || ds->IsEmpty()) {
        // A silent send shows nothing: it goes through the station's own
        // account when the database has none, and its error says why not.
        if (!Interactive)
            return TMAIL_GUI_ManagerPersist::ChooseSenderAccount();
        ScreenError(NoAccountMessage, u"HELP_SMTPBrakNadawcy"_s);
        return false;
    }
    shape(ds.get(), 4);
    if (TField *f = ds->FindField(u"Nazwa"_s))
        f->SetDisplayWidth(15);
    ds->Locate(u"osobaGUID"_s, Variant(LoggedPersonGUID()));
    if (!chooseRow(ds.get()))
        return false;
    // LoadSenderAccount overwrites From, so the caller's value must be saved before it.
    const QString from = From;
    if (!LoadSenderAccount(fieldText(ds.get(), u"GUID"_s)))
        return false;
    // A From the caller set is kept; else the user's own name and the account's address.
    if (!from.isEmpty())
        From = from;
    else if (!LoggedUserName().isEmpty() && fieldText(ds.get(), u"osobaGUID"_s) != u"ALL"_s)
        From = u"\"%1\" <%2>"_s.arg(LoggedUserName(), fieldText(ds.get(), u"mail"_s));
    return true;
}

void TMAIL_GUI_Manager::Personalise(const TMailRecipient &Recipient, QString &Subject, QString &Body)
{
    // Each of the three placeholders gets the same salutation, so a template written with
    // [Szanowny_Pan] still reads "Szanowna Pani" for Kind 1 and Gender 0.
    static const QStringList salutations = {u"[Szanowny_Pan]"_s, u"[Szanowna_Pani]"_s, u"[Szanowni_Panstwo]"_s};
    QString salutation;
    bool counterpartyName = false;
    // Kind -1 removes the placeholders, and any other Kind but 1 gets the plural form. Kind 1 goes
    // by Gender; a value other than 0 or 1 gets the plural form and the name from KontrNazwa.
    if (Recipient.Kind == -1)
        salutation.clear();
    else if (Recipient.Kind != 1)
        salutation = u"Szanowni Państwo"_s;
    else if (Recipient.Gender == 0)
        salutation = u"Szanowna Pani"_s;
    else if (Recipient.Gender == 1)
        salutation = u"Szanowny Pan"_s;
    else {
        salutation = u"Szanowni Państwo"_s;
        counterpartyName = true;
    }
    for (QString *t : {&Subject, &Body}) {
        for (const QString &placeholder : salutations)
            t->replace(placeholder, salutation);
        // Must run before the next replacement, because whichever comes first uses up the
        // placeholder.
        if (counterpartyName)
            t->replace(u"[Imie_Nazwisko]"_s, Recipient.KontrNazwa);
        t->replace(u"[Imie_Nazwisko]"_s, Recipient.Name);
    }
}

bool TMAIL_GUI_Manager::PersonaliseMessage(const QString &, const QString &Address, QString &SubjectText,
                                           QString &BodyText)
{
    // The text for an address without a known recipient stays as it is, and the message still goes
    // out.
    if (const TMailRecipient *recipient = recipientOf(Address))
        Personalise(*recipient, SubjectText, BodyText);
    return true;
}

void TMAIL_GUI_Manager::LogSentMail(const QString &Key, const QString &PersonGUID, const QString &Address,
                                    int ResultCode, const QString &ErrorText)
{
    // Runs before the connection test, so the base class gets its entry even without a database.
    TMAIL_GUI_ManagerPersist::LogSentMail(Key, PersonGUID, Address, ResultCode, ErrorText);
    IConnectSupport *work = ConnectSupport();
    if (!work)
        return;
    // The GUID passed in comes first, then that of the recipient set for the address; with
    // neither, the log gets an empty one.
    QString person = PersonGUID;
    if (person.isEmpty())
        if (const TMailRecipient *recipient = recipientOf(Address))
            person = recipient->PersonGUID;
    TParams p;
    // The call uses bare question marks, so the parameters must be created in the order of the
    // procedure's arguments.
    p.CreateParam(ftString, u"k"_s).SetValue(Key);
    p.CreateParam(ftString, u"o"_s).SetValue(person);
    p.CreateParam(ftString, u"a"_s).SetValue(Address);
    p.CreateParam(ftInteger, u"r"_s).SetValue(Variant(ResultCode));
    p.CreateParam(ftString, u"m"_s).SetValue(ErrorText);
    work->ExecuteWithParams(u"CALL crm_contact_log_po_insert_mail(?, ?, ?, ?, ?)"_s, &p);
}

bool TMAIL_GUI_Manager::EditMessage()
{
    TEMailSubjectBody dialog;
    dialog.ESubject->setText(Subject);
    dialog.EBody->setPlainText(Body);
    const bool ok = dialog.ShowModal() == mrOk;
    // Both texts are taken back after Cancel too; only the answer tells whether to go on.
    Subject = dialog.ESubject->text();
    Body = dialog.EBody->toPlainText();
    return ok;
}

bool TMAIL_GUI_Manager::SendsEInvoice() const
{
    // Either sign is enough: the message kind, or the mailbox of the shared account
    // LoadSenderAccount last loaded.
    return (u' ' + MessageKind).contains(u"eFV"_s) ||
           SenderCompanyMail.contains(OwnEInvoiceMailboxPrefix, Qt::CaseInsensitive);
}

bool TMAIL_GUI_Manager::ChooseRecipients()
{
    QString text = ToAddresses;
    // Semicolons and line ends all separate: "a; b" followed by a line "a" gives a and b, each
    // address once. The comparison is case-sensitive.
    text.replace(u';', u'\n').replace(u'\r', u'\n');
    QStringList addresses;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        if (const QString address = line.trimmed(); !address.isEmpty() && !addresses.contains(address))
            addresses << address;
    // One address needs no choice, and none at all answers false.
    if (addresses.size() < 2)
        return !addresses.isEmpty();
    // Holds the ticked lines both ways: all addresses are ticked at first, and the user's choice
    // comes back in it.
    QString ticked = addresses.join(u'\n');
    if (!Screen().ValueDialogs().ExecuteCheckList(ticked, addresses.join(u'\n'), u"\n"_s, false, false,
                                                  ChooseRecipientsCaption, u"\n"_s))
        return false;
    QStringList chosen;
    for (const QString &line : ticked.split(u'\n', Qt::SkipEmptyParts))
        if (addresses.contains(line.trimmed()))
            chosen << line.trimmed();
    // Ticking nothing counts as a refusal and leaves ToAddresses unchanged.
    if (chosen.isEmpty())
        return false;
    ToAddresses = chosen.join(u'\n');
    return true;
}

bool TMAIL_GUI_Manager::LoadDocumentMailInfo(const QString &DocumentGUID, const QString &Kind)
{
    TParams p;
    p.CreateParam(ftString, u"d"_s).SetValue(DocumentGUID);
    p.CreateParam(ftString, u"k"_s).SetValue(Kind);
    // Without a row the subject, the body and the edit flag keep their values, and the answer is
    // still true.
    if (auto ds = openMailQuery(u"CALL zelto_document_by_mail_tool('INFO', :d, :k, '', '', '', '' )"_s, p);
        ds && !ds->IsEmpty()) {
        Subject = fieldText(ds.get(), u"m_temat"_s);
        Body = fieldText(ds.get(), u"m_body"_s);
        EditBeforeSend = ds->FieldByName(u"m_edit"_s)->AsInteger() != 0;
    }
    return true;
}

std::unique_ptr<TMAIL_GUI_ManagerPersist> TApplicationMailSender::CreateManager()
{
    // Each call makes a new manager, so the account, sender and recipients of one are not carried
    // into another.
    return std::make_unique<TMAIL_GUI_Manager>();
}
