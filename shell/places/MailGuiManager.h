#pragma once
// TMAIL_GUI_Manager: the application's mail manager. Its accounts are the
// database's mail accounts (user_account rows of RecType 10 with their
// server in servers): the firm's ("ALL") and those of the user and the
// user's groups. A password is kept enciphered by the station
// (settings/StationSecret.h); it is deciphered only when the account is
// loaded for a send and never selected into a list the user sees.
//
// A message to many recipients is personalised per recipient: the
// salutation placeholders and the name placeholder are replaced from the
// recipient's row (SetRecipient), and every address a message went to or
// failed to reach is written to the contact log
// (crm_contact_log_po_insert_mail).
//
// TApplicationMailSender is the program's mail service with this manager.

#include "mail/ApplicationMailSender.h"
#include "mail/MailManagerPersist.h"

#include <QHash>

// What the personalisation knows of a recipient.
struct TMailRecipient {
    QString PersonGUID;
    QString KontrNazwa;   // the counterparty's name
    QString Name;         // the person's name
    int Type = 0;
    int Gender = -1;      // 0 a woman, 1 a man
    int Kind = 0;         // -1 no salutation, 1 a person
};

class TMAIL_GUI_Manager : public TMAIL_GUI_ManagerPersist {
public:
    static inline const QString ChooseAccountCaption = QStringLiteral("Wybierz konto przez które wysyłasz...");
    static inline const QString NoAccountMessage = QStringLiteral("Brak zdefiniowanego przynajmniej jednego konta nadawcy");

    // The recipient row of an address (compared without regard to case).
    void SetRecipient(const QString &Address, const TMailRecipient &Recipient);
    void ClearRecipients() { m_recipients.clear(); }

    // Subject, body and the edit flag of a document's mail from the server.
    bool LoadDocumentMailInfo(const QString &DocumentGUID, const QString &Kind);

    // The salutation and name replacement of a recipient.
    static void Personalise(const TMailRecipient &Recipient, QString &Subject, QString &Body);

    // Message kind ("eFV" for an e-invoice); the e-invoice account filter.
    QString MessageKind;
    // The firm's e-invoice mailboxes have addresses that contain this text
    // (letter case aside).
    static inline const QString OwnEInvoiceMailboxPrefix = QStringLiteral("efaktur");
    // The e-invoice send (set by the address collection of the counterparty
    // place when a recipient, the kind or the sender says so): EInvoiceMail
    // on and a read receipt asked for.
    void SwitchToEInvoice()
    {
        EInvoiceMail = true;
        NoReadReceipt = false;
    }
    // Whether the manager sends an e-invoice by its kind or its sender.
    [[nodiscard]] bool SendsEInvoice() const;
    static inline const QString ChooseRecipientsCaption = QStringLiteral("Wybierz konto e-mail");

    // Public for the tests and the callers that choose accounts themselves.
    void GetCompanyAccountGUID(QString &GUID) override;
    bool LoadSenderAccount(const QString &GUID) override;
    bool ChooseAccountGUID(QString &GUID, bool CompanyOnly, const QString &Filter) override;
    bool ChooseSenderAccount() override;
    bool PersonaliseMessage(const QString &PersonGUID, const QString &Address, QString &SubjectText,
                            QString &BodyText) override;
    void LogSentMail(const QString &Key, const QString &PersonGUID, const QString &Address, int ResultCode,
                     const QString &ErrorText) override;
    bool EditMessage() override;
    // The message's To addresses ticked in the check list
    // ChooseRecipientsCaption (all ticked at first); false on a cancel or
    // when none is left ticked. One address needs no choice.
    bool ChooseRecipients() override;
    bool AfterSend() override { return true; }

protected:
    // The logged user's person GUID, name and address (the shell's user).
    virtual QString LoggedPersonGUID() const;
    virtual QString LoggedUserName() const;

private:
    const TMailRecipient *recipientOf(const QString &Address) const;
    QHash<QString, TMailRecipient> m_recipients;
};

class TApplicationMailSender : public TApplicationMailSenderPersist {
protected:
    std::unique_ptr<TMAIL_GUI_ManagerPersist> CreateManager() override;
};
