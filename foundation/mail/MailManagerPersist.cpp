/*
 * Turns the manager's public fields into SMTP messages. A silent send runs PrepareSend, then
 * SendPrepared, which calls SendOne once or once per address as SerialMode says, then AfterSend; a
 * false from one step ends it. ResolveSender fills SmtpParams and From from the account SenderMode
 * names and leaves the reason of a failure in SenderError, which SendOne reports when there is no
 * host. The fields outlive a send, and a serial send overwrites Subject, Body and ToAddresses as
 * it goes.
 */
#include "mail/MailManagerPersist.h"

#include "mail/StationMailAccount.h"

#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Semicolons and both line-end characters all separate; pieces are trimmed and blank ones dropped,
// so "a; b\r\n;" gives "a" and "b".
QStringList Lines(const QString &Text)
{
    QString t = Text;
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString &line : t.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

QString PlainAddress(const QString &From)
{
    TMailbox box;
    return ParseMailbox(From, box) ? box.Address : QString();
}

const QString MailSettingsSection = QStringLiteral("Mail");

// A setting of the section "Mail"; the default where the firm's settings
// cannot be read (none yet, or no connection), so that a message is never
// lost to its options.
QString MailSettingText(const char *Key)
{
    IRegKelt *settings = RegKelt();
    try {
        return settings ? settings->ReadString(QString::fromUtf8(Key), QString(), MailSettingsSection) : QString();
    } catch (const std::exception &) {
        return QString();
    }
}

bool MailSettingFlag(const char *Key, bool Default)
{
    IRegKelt *settings = RegKelt();
    try {
        return settings ? settings->ReadBool(QString::fromUtf8(Key), Default, MailSettingsSection) : Default;
    } catch (const std::exception &) {
        return Default;
    }
}

// The attached files, one a line, as the message takes them.
QStringList AttachmentPaths(const QString &Attachments)
{
    // Unlike Lines, a semicolon does not split here, because it may be part of a file name.
    QStringList paths;
    for (const QString &line : QString(Attachments)
                                   .remove(QLatin1Char('"'))
                                   .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            paths << line.trimmed();
    return paths;
}

// The e-invoice's attachments kept in the firm's folder of sent e-invoices.
// A file that already lies there is left as it is (replacing it would delete
// it before the copy).
void CopyEInvoiceAttachment(const QString &Attachments)
{
    const QString folder = MailSettingText("Kopia zalacznika PDF eFV w katalogu").trimmed();
    // A text of up to three characters, such as the bare drive root "C:\", counts as no folder.
    if (folder.size() <= 3)
        return;
    for (const QString &path : AttachmentPaths(Attachments)) {
        const QString name = QFileInfo(path).fileName();
        const QString target = QDir(folder).filePath(name);
        // canonicalFilePath resolves links and relative parts, and is empty for a file that does
        // not exist; the test for empty keeps two missing files from passing as the same one.
        const QString source = QFileInfo(path).canonicalFilePath();
        if (!source.isEmpty() && source == QFileInfo(target).canonicalFilePath())
            continue;
        // QFile::copy refuses to overwrite, so an older file of that name has to go first.
        QFile::remove(target);
        // The message has already been sent by now, so a failed copy is only shown and the next
        // file is still tried.
        if (!QFile::copy(path, target))
            ScreenMessage(QStringLiteral("Nie mogę zapisać pliku: \r%1\\%2").arg(folder, name));
    }
}

}   // namespace

// A virtual call from a constructor stays in this class: a subclass that extends Clear must give
// its own options their first values.
TMAIL_GUI_ManagerPersist::TMAIL_GUI_ManagerPersist() { Clear(); }

TMAIL_GUI_ManagerPersist::~TMAIL_GUI_ManagerPersist() { ForgetAccount(); }

void TMAIL_GUI_ManagerPersist::ForgetAccount()
{
    // The password is not left behind in freed memory.
    auto password = SmtpParams.find(QStringLiteral("SMTP_password"));
    if (password != SmtpParams.end())
        password->fill(QLatin1Char('\0'));
    // The host goes too, so GetSMTPHost answers empty until an account is loaded again.
    SmtpParams.clear();
}

void TMAIL_GUI_ManagerPersist::Clear()
{
    SerialMode = smOneMessage;
    ToAddresses.clear();
    CCAddresses.clear();
    BCCAddresses.clear();
    ExtraAddresses.clear();
    LogKey.clear();
    UseBCC = true;
    ShowProgress = true;
    AddressOwners.clear();
    EInvoiceMail = false;
    // The setting asks for receipts while the field suppresses them, hence the negation; settings
    // that cannot be read count as asking.
    NoReadReceipt = !MailSettingFlag("mail_domyslnie_potwierdzenie_odbioru", true);
}

void TMAIL_GUI_ManagerPersist::SetSenderMode(const QString &Mode)
{
    const QString mode = Mode.isEmpty() ? QStringLiteral("ORG;") : Mode;
    // An unchanged mode keeps the loaded account, but "ASK;" asks again each time. AccountGUID
    // must be filled before a change to "GUID;", as it is read during this call. The result is
    // dropped; a failure shows at the send through SenderError.
    if (mode != SenderMode || mode.contains(QLatin1String("ASK;"))) {
        SenderMode = mode;
        ResolveSender();
    }
}

void TMAIL_GUI_ManagerPersist::SetAddressSource(const QString &Key)
{
    if (Key != AddressSource)
        AddressSource = Key;
}

void TMAIL_GUI_ManagerPersist::AddAddressOwner(const QString &GUID)
{
    // Taken even when empty: FillAddressList then clears AddressSource.
    LastAddressOwner = GUID;
    if (!GUID.isEmpty() && !AddressOwners.contains(GUID))
        AddressOwners << GUID;
}

// The parts of a mode are searched for anywhere in the text, so they combine: "ORG;ASK;" asks with
// the company's account preselected, "GUID;ASK;" with AccountGUID. "GUID;" wins when "ORG;" is
// there as well.
bool TMAIL_GUI_ManagerPersist::ResolveSender()
{
    SenderError.clear();
    const bool ask = SenderMode.contains(QLatin1String("ASK;"));
    // A mode that names an account replaces the one loaded before, also
    // when none can be loaded now: a message never leaves through an
    // account the mode no longer names.
    if (SenderMode.contains(QLatin1String("GUID;")) || SenderMode.contains(QLatin1String("ORG;")))
        ForgetAccount();
    if (SenderMode.contains(QLatin1String("GUID;")))
        return ask ? AskSenderAccount(AccountGUID, false) : LoadSenderAccount(AccountGUID);
    // A mode that names no account and does not ask leaves SmtpParams alone, so values given
    // through the SMTP setters stay in force.
    if (!SenderMode.contains(QLatin1String("ORG;")))
        return ask ? AskSenderAccount(QString(), false) : true;
    QString company;
    GetCompanyAccountGUID(company);
    if (company.isEmpty()) {
        // A reason left by GetCompanyAccountGUID, such as an unreadable password, is more exact
        // than this general text and is kept.
        if (SenderError.isEmpty())
            SenderError = QStringLiteral("Nie ustawiono konta poczty wychodzącej (serwera SMTP) na tym stanowisku; "
                                         "wiadomość nie została wysłana.");
        return false;
    }
    return ask ? AskSenderAccount(company, true) : LoadSenderAccount(company);
}

bool TMAIL_GUI_ManagerPersist::AskSenderAccount(const QString &Preselected, bool CompanyOnly)
{
    QString guid = Preselected;
    if (ChooseAccountGUID(guid, CompanyOnly, AccountFilter))
        return LoadSenderAccount(guid);
    SenderError = QStringLiteral("Nie odnaleziony nadawca poczty\rProsimy sprawdzić konfigurację programu");
    return false;
}

void TMAIL_GUI_ManagerPersist::GetCompanyAccountGUID(QString &GUID)
{
    QString error;
    const TStationMailAccount station = ReadStationMailAccount(&error);
    // An account whose password cannot be read counts as none, and its error becomes the reason
    // reported.
    GUID = station.IsSet() && error.isEmpty() ? StationAccountGUID : QString();
    if (!error.isEmpty())
        SenderError = error;
}

bool TMAIL_GUI_ManagerPersist::LoadSenderAccount(const QString &GUID)
{
    if (GUID != StationAccountGUID)
        return false;
    QString error;
    const TStationMailAccount station = ReadStationMailAccount(&error);
    if (!station.IsSet() || !error.isEmpty()) {
        SenderError = error;
        return false;
    }
    // The map holds only text, so port and security are stored as numbers in text form, which
    // SendOne turns back with toInt.
    SmtpParams[QStringLiteral("SMTP_host")] = station.Smtp.Host;
    SmtpParams[QStringLiteral("SMTP_port")] = QString::number(station.Smtp.Port);
    SmtpParams[QStringLiteral("SMTP_user")] = station.Smtp.User;
    SmtpParams[QStringLiteral("SMTP_password")] = station.Smtp.Password;
    SmtpParams[QStringLiteral("SMTP_tls")] = QString::number(int(station.Smtp.Security));
    From = station.From;
    SenderCompanyMail = PlainAddress(station.From);
    return true;
}

bool TMAIL_GUI_ManagerPersist::ChooseAccountGUID(QString &, bool, const QString &) { return true; }

bool TMAIL_GUI_ManagerPersist::FillAddressList()
{
    if (LastAddressOwner.isEmpty())
        AddressSource.clear();
    return true;
}

bool TMAIL_GUI_ManagerPersist::PrepareRecipients()
{
    // SendOne puts the CC and BCC texts on each message it makes, so a serial send would repeat
    // the copies for every recipient; any such address therefore makes it one message.
    if (!BCCAddresses.isEmpty() || !CCAddresses.isEmpty())
        SerialMode = smOneMessage;
    if (SerialMode == smOneMessage)
        return true;
    ToList = Lines(ToAddresses);
    CCList = Lines(CCAddresses);
    BCCList = UseBCC ? Lines(BCCAddresses) : QStringList();
    ExtraList = Lines(ExtraAddresses);
    if (SerialMode == smToAsBcc) {
        // SendOne reads the address texts and not these lists, so the moved addresses are joined
        // back: with UseBCC on, To "a;b" ends as an empty ToAddresses and BCCAddresses "a;b".
        BCCList << ToList;
        ToList.clear();
        ToAddresses.clear();
        BCCAddresses = UseBCC ? BCCList.join(QLatin1Char(';')) : QString();
    }
    return true;
}

bool TMAIL_GUI_ManagerPersist::PrepareSend()
{
    if (!FillAddressList())
        return false;
    bool result = true;
    if (ChooseRecipientsFirst)
        result = ChooseRecipients();
    if (EditBeforeSend)
        result = EditMessage();
    if (!GetSMTPHost().isEmpty())
        return result;
    if (!Interactive)
        result = ChooseSenderAccount();
    return result;
}

bool TMAIL_GUI_ManagerPersist::AfterSend() { return true; }

void TMAIL_GUI_ManagerPersist::LogSentMail(const QString &, const QString &, const QString &, int, const QString &) {}

bool TMAIL_GUI_ManagerPersist::ChooseRecipients() { return true; }

bool TMAIL_GUI_ManagerPersist::EditMessage() { return true; }

bool TMAIL_GUI_ManagerPersist::ChooseSenderAccount()
{
    // The result is dropped so that the send reaches SendOne, which hands SenderError to the
    // caller; a false from here would end SendSilent with an empty ErrorText.
    ResolveSender();
    return true;
}

bool TMAIL_GUI_ManagerPersist::PersonaliseMessage(const QString &, const QString &, QString &, QString &)
{
    return true;
}

bool TMAIL_GUI_ManagerPersist::SendSilent(QString &ErrorText)
{
    ErrorText.clear();
    Interactive = false;
    if (!PrepareSend())
        return false;
    if (!SendPrepared(ErrorText))
        return false;
    return AfterSend();
}

bool TMAIL_GUI_ManagerPersist::SendSilentDirect(QString &ErrorText)
{
    // These switches stay off after the send, and Clear does not turn them on again.
    Interactive = false;
    EditBeforePost = false;
    ChooseRecipientsFirst = false;
    EditBeforeSend = false;
    return SendSilent(ErrorText);
}

bool TMAIL_GUI_ManagerPersist::SendPrepared(QString &ErrorText)
{
    ErrorText.clear();
    if (!PrepareRecipients())
        return false;
    // PrepareRecipients has already turned smToAsBcc into a single message, so only smPerRecipient
    // needs the loop.
    if (SerialMode != smPerRecipient)
        return SendOne(ErrorText);
    // Addresses of separators alone send nothing, which is no success.
    if (ToList.isEmpty()) {
        ErrorText = QStringLiteral("Wiadomość nie ma adresata.");
        return false;
    }
    // One message per address; a failed one does not stop the others, and
    // the send fails when any failed, each failure named.
    const QString subjectTemplate = Subject;
    const QString bodyTemplate = Body;
    QStringList failures;
    for (const QString &address : std::as_const(ToList)) {
        // PersonaliseMessage changes both texts in place; without a fresh start from the templates
        // the second address would get the first one's text.
        Subject = subjectTemplate;
        Body = bodyTemplate;
        PersonaliseMessage(QString(), address, Subject, Body);
        // SendOne takes its recipient from this field; the loop runs over ToList, so overwriting
        // the field does not disturb it.
        ToAddresses = address;
        QString error;
        // A refused address is logged as failed, never as sent.
        if (SendOne(error)) {
            // Result code 0 stands for a sent message, 1 for a failed one.
            LogSentMail(LogKey, QString(), address, 0, error);
        } else {
            LogSentMail(LogKey, QString(), address, 1, error);
            // A lone address gives the bare error; with several, each line starts with its
            // address, as in "b: error".
            failures << (ToList.size() > 1 ? address + QStringLiteral(": ") + error : error);
        }
    }
    ErrorText = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

bool TMAIL_GUI_ManagerPersist::SendOne(QString &ErrorText)
{
    ErrorText.clear();
    TSmtpAccount account;
    account.Host = GetSMTPHost();
    // Without a recorded reason an empty host is not stopped here but passed on to the sender
    // object.
    if (account.Host.isEmpty() && !SenderError.isEmpty()) {
        ErrorText = SenderError;
        return false;
    }
    account.Port = SmtpParams.value(QStringLiteral("SMTP_port")).toInt();
    account.User = GetSMTPUser();
    account.Password = GetSMTPPassword();
    // Without an "SMTP_tls" entry, as when only the setters were used, the security value numbered
    // 1 applies.
    account.Security = TSmtpSecurity(SmtpParams.value(QStringLiteral("SMTP_tls"), QStringLiteral("1")).toInt());
    TMailMessage message;
    message.From = From;
    message.To = Lines(ToAddresses);
    message.Cc = Lines(CCAddresses);
    // The firm's blind copy of its mail (of e-invoices their own) unless
    // the message names its blind copies.
    if (UseBCC)
        message.Bcc = Lines(!BCCAddresses.trimmed().isEmpty()
                                ? BCCAddresses
                                : MailSettingText(EInvoiceMail ? "Ukryta kopia maila eFV" : "Ukryta kopia maila"));
    message.Subject = Subject;
    message.Body = Body;
    // The firm's footer closes every message but an e-invoice.
    const QString footer = MailSettingText("Stopka dopisywana na koniec tresci maila");
    // A footer of one character counts as none. It is added to the message and not to the field
    // Body, so repeated sends do not pile up footers.
    if (!EInvoiceMail && footer.size() > 1)
        message.Body += QStringLiteral("\n\n--\n") + footer + QLatin1Char('\n');
    if (!NoReadReceipt)
        message.ReadReceiptTo = PlainAddress(From);
    message.Attachments = AttachmentPaths(Attachments);
    // Makes the sender object only when there is none, so repeating the call for each message does
    // no harm.
    CreateMailSenderServer();
    const bool sent = MailSenderServer()->Send(account, message, ErrorText);
    if (sent && EInvoiceMail)
        CopyEInvoiceAttachment(Attachments);
    return sent;
}
