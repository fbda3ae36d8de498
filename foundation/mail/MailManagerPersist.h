#pragma once
// TMAIL_GUI_ManagerPersist: the mail manager, the one object through which
// the program sends e-mail. A caller takes it from the application's mail
// sender (mail/ApplicationMailSender.h), chooses the sending account
// (SetSenderMode), starts a message (Clear), fills the fields below and
// sends it; the manager resolves the account, prepares the recipient lists
// and hands each message to the sender object (net/MailSenderServer.h).
//
// The manager is shared by the whole program: what a caller leaves (the
// account, From, the SMTP values, Interactive and the option flags) is what
// the next one finds unless it sets them again; Clear resets only the
// recipients and the per-message options.
//
// This base knows one account, the station's own (mail/StationMailAccount.h),
// which stands for the company's account ("ORG;"); the application's manager
// overrides the account hooks with the accounts kept in the database and the
// hooks of the dialogs. Sending here is silent only.

#include <QMap>
#include <QString>
#include <QStringList>

// The key GetCompanyAccountGUID answers for the station's account.
inline const QString StationAccountGUID = QStringLiteral("{STACJA}");

// Serial modes.
enum : int {
    smOneMessage = 0,    // one message to all recipients
    smToAsBcc = 1,       // every To address goes as BCC
    smPerRecipient = 2,  // one message per To address
};

class TMAIL_GUI_ManagerPersist {
public:
    TMAIL_GUI_ManagerPersist();
    virtual ~TMAIL_GUI_ManagerPersist();
    TMAIL_GUI_ManagerPersist(const TMAIL_GUI_ManagerPersist &) = delete;
    TMAIL_GUI_ManagerPersist &operator=(const TMAIL_GUI_ManagerPersist &) = delete;

    // Starts a message: SerialMode 0, the four address texts and LogKey
    // empty, UseBCC and ShowProgress on, the address owners forgotten, no
    // e-invoice, and a read receipt asked for unless the setting
    // "mail_domyslnie_potwierdzenie_odbioru" (section "Mail", on by default)
    // is off.
    // Subject, Body, Attachments, From, the SMTP values, SenderMode and
    // AccountGUID keep their values. Override to reset options of a message
    // a subclass adds (call the base).
    virtual void Clear();
    // "ORG;" (the company's account, also for an empty text), "GUID;" with
    // AccountGUID, "ASK;" (the user chooses). The account is resolved at once
    // when the mode changes or asks.
    void SetSenderMode(const QString &Mode);
    void SetAddressSource(const QString &Key);
    // Offers the contacts of the record as recipients (kept once; empty ignored).
    void AddAddressOwner(const QString &GUID);

    void SetSMTPHost(const QString &Value) { SmtpParams[QStringLiteral("SMTP_host")] = Value; }
    void SetSMTPUser(const QString &Value) { SmtpParams[QStringLiteral("SMTP_user")] = Value; }
    void SetSMTPPassword(const QString &Value) { SmtpParams[QStringLiteral("SMTP_password")] = Value; }
    [[nodiscard]] QString GetSMTPHost() const { return SmtpParams.value(QStringLiteral("SMTP_host")); }
    [[nodiscard]] QString GetSMTPUser() const { return SmtpParams.value(QStringLiteral("SMTP_user")); }
    [[nodiscard]] QString GetSMTPPassword() const { return SmtpParams.value(QStringLiteral("SMTP_password")); }

    // Prepares and sends without a window. ErrorText is emptied first; on
    // failure it says what failed (for a serial send, each address that
    // failed on a line of its own) and the result is false.
    bool SendSilent(QString &ErrorText);
    // SendSilent with EditBeforePost, ChooseRecipientsFirst and EditBeforeSend off.
    bool SendSilentDirect(QString &ErrorText);

    // --- The message
    QString AddressSource;
    int SerialMode = smOneMessage;
    QString LastAddressOwner;
    QStringList AddressOwners;
    QString Body;
    // Paths of files, one per line (double quotes are dropped).
    QString Attachments;
    // "\"Name\" <address>" or an address.
    QString From;
    QString Subject;
    // Addresses one per line or separated by ";".
    QString ToAddresses, CCAddresses, BCCAddresses, ExtraAddresses;
    QString SenderMode;
    QString AccountGUID;
    bool ChooseRecipientsFirst = false;
    bool EditBeforePost = false;
    bool Interactive = false;
    QStringList ToList, CCList, BCCList, ExtraList;
    // "SMTP_host", "SMTP_port", "SMTP_user", "SMTP_password", "SMTP_tls" of the loaded account.
    QMap<QString, QString> SmtpParams;
    QString LogKey;
    bool UseBCC = true;
    bool ShowProgress = true;
    bool EditBeforeSend = false;
    // No read receipt is asked for; otherwise every message asks one of its
    // sender (the header Disposition-Notification-To).
    bool NoReadReceipt = false;
    // The message carries an electronic invoice: its blind copy is the
    // setting "Ukryta kopia maila eFV" instead of "Ukryta kopia maila", the
    // firm's footer is not appended, and its attachment is copied into the
    // folder "Kopia zalacznika PDF eFV w katalogu" when that is set.
    bool EInvoiceMail = false;
    // The plain address of the loaded company account.
    QString SenderCompanyMail;
    QString AccountFilter;

protected:
    // The account of SenderMode is resolved and loaded; false when none is.
    virtual bool ResolveSender();
    // The company's account: here the station's account when the station has one.
    virtual void GetCompanyAccountGUID(QString &AccountGUID);
    // Loads the account into SmtpParams and From: here only the station's.
    virtual bool LoadSenderAccount(const QString &GUID);
    // Lets the user choose an account; here true with the GUID unchanged.
    virtual bool ChooseAccountGUID(QString &GUID, bool CompanyOnly, const QString &Filter);
    virtual bool FillAddressList();
    virtual bool PrepareRecipients();
    virtual bool PrepareSend();
    virtual bool AfterSend();
    // Records a sent mail; here nothing.
    virtual void LogSentMail(const QString &LogKey, const QString &PersonGUID, const QString &Address, int ResultCode,
                             const QString &ErrorText);
    virtual bool ChooseRecipients();
    virtual bool EditMessage();
    // The account when none is loaded at the send: here the resolution again,
    // so that an account set since the mode was chosen is used.
    virtual bool ChooseSenderAccount();
    virtual bool PersonaliseMessage(const QString &PersonGUID, const QString &Address, QString &SubjectText,
                                    QString &BodyText);
    virtual bool SendPrepared(QString &ErrorText);
    // One message as the fields stand.
    virtual bool SendOne(QString &ErrorText);

    // Why the last resolution loaded no account (the send reports it).
    QString SenderError;

private:
    bool AskSenderAccount(const QString &Preselected, bool CompanyOnly);
    void ForgetAccount();
};
